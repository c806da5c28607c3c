#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Whether the name ends in an extension: a dot and one to eight letters or digits ("report.docx"),
// not a dot inside words ("Dr. Ada Guideline").
bool hasFileExtension(const QString& name);

// The extension (without its dot, lower-cased) of the file a server answer carries: the one of the
// name its Content-Disposition gives (filename*= first, then filename=), else the usual one of its
// Content-Type; empty when neither says, or says something that is not an extension.
QString serverFileExtension(const QByteArray& contentDisposition, const QByteArray& contentType);

// The wanted name as the download is saved: with the server file's extension added when it has none,
// so the guarded opener knows what the file is ("Thesis Template" becomes "Thesis Template.docx").
QString withServerExtension(const QString& wantedName, const QByteArray& contentDisposition,
                            const QByteArray& contentType);

} // namespace velmora
