#pragma once

#include <QString>

namespace velmora::helpers {

// One name that is safe as a single entry inside a folder on every desktop: trimmed; control
// characters, the text-direction marks that make "report\u202Efdp.exe" read as "report.exe.pdf" and the
// characters \ / : * ? " < > | become "_"; trailing dots and spaces go (Windows drops them, so two
// names would meet); an empty result (".", ".." included) becomes `fallback`; reserved device names
// (CON, NUL, COM1.txt...) get a leading "_". The result never names a parent or another place.
QString safeNameComponent(const QString& name, const QString& fallback);

// The longest file name we write, in UTF-8 bytes: file systems allow 255, and a free name may still
// need " (5000)" added.
inline constexpr qsizetype kMaxFileNameBytes = 200;

// A file name given by the server made safe to write in the download folder: only its last component
// (after the last "/" or "\"), cleaned by safeNameComponent with "file" as the fallback, and cut to
// kMaxFileNameBytes, keeping a short extension.
QString sanitizeFileName(const QString& name);

// The text after the name's last dot, lower-cased; empty when the name has no dot.
QString fileExtension(const QString& name);

// The name without its extension, and the extension with its dot ("" when there is none).
struct SplitName {
    QString base;
    QString extension;
};
SplitName splitExtension(const QString& name);

} // namespace velmora::helpers
