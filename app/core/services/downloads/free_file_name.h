#pragma once

#include "core/error/failure.h"

#include <QString>

namespace velmora {

// The numbered names stop here: "report (5000).pdf" is the last one tried.
inline constexpr int kLastFreeNameNumber = 5000;

// Moves a finished temporary file (in the same folder) to the folder under the name (made safe by
// sanitizeFileName), or under the first free numbered name "report (1).pdf", "report (2).pdf" ...
// Each candidate is created exclusively before the file is moved onto it, so no existing file or
// folder is ever overwritten, two downloads never take one name, and the final name never holds a
// partly written file. The download index's own name is never free: a server file of that name would
// become the index. Returns the final path; a Storage failure when every name up to
// kLastFreeNameNumber is taken, when the file system fails, or when the path would leave the folder.
Result<QString> moveToFreeName(const QString& temporaryPath, const QString& folder, const QString& wantedName);

} // namespace velmora
