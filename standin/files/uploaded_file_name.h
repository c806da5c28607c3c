#pragma once

#include <QString>

namespace velmora::standin {

// The longest name an uploaded file is kept under, in UTF-8 bytes (the client writes no longer ones).
inline constexpr qsizetype kMaxUploadedNameBytes = 200;

// The name an uploaded file is kept under, by the client's own rules for the names it writes, so a
// name that reaches another person's folder is already a plain one: only its last component (after
// the last "/" or "\"), trimmed; control characters, the text-direction marks that make
// "report\u202Efdp.exe" read as "report.exe.pdf" and the characters \ / : * ? " < > | become "_";
// leading dots (a hidden file) and trailing dots and spaces go; an empty result becomes "file";
// reserved device names (CON, NUL, COM1.txt...) get a leading "_"; a longer name is cut to
// kMaxUploadedNameBytes, keeping a short extension.
QString uploadedFileName(const QString& sentName);

} // namespace velmora::standin
