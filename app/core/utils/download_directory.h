#pragma once

#include "core/error/failure.h"

#include <QString>

namespace velmora::helpers {

// The application's name as the platform reports it ("App" when it reports none).
QString getAppName();

// The name as one folder inside another: safeNameComponent (core/utils/file_names.h) with
// "Downloads" for an empty name.
QString sanitizeFolderName(const QString& name);

// The folder itself, created with its missing parents; a failure when it cannot be created.
Result<QString> ensureDir(const QString& folder);

// The application's own folder inside the user's downloads folder (or "Downloads" in the user
// profile, or the documents folder), created when missing. Falls back to the documents folder
// when the first choice cannot be created; fails only when that cannot be created either.
Result<QString> getDownloadDirectory();

} // namespace velmora::helpers
