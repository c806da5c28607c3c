#pragma once

#include "core/error/failure.h"

#include <QString>

namespace velmora::helpers {

// The application's name as the platform reports it ("App" when it reports none).
QString getAppName();

// A name that is safe as one folder inside another on every desktop: trimmed; the characters
// \ / : * ? " < > | and control characters become "_"; trailing dots and spaces go (Windows drops
// them); ".", ".." and empty names become "Downloads"; reserved device names (CON, NUL, COM1...)
// get a leading "_". The result can never name a parent or another place.
QString sanitizeFolderName(const QString& name);

// The folder itself, created with its missing parents; a failure when it cannot be created.
Result<QString> ensureDir(const QString& folder);

// The application's own folder inside the user's downloads folder (or "Downloads" in the user
// profile, or the documents folder), created when missing. Falls back to the documents folder
// when the first choice cannot be created; fails only when that cannot be created either.
Result<QString> getDownloadDirectory();

} // namespace velmora::helpers
