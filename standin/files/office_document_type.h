#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::standin {

// The media type of an office document of the zip family (a Word, PowerPoint or Excel file), told
// from the parts it holds as the server tells them; empty for anything else. A plain look at the
// first bytes sees only a zip archive.
QString officeDocumentType(const QByteArray& content);

} // namespace velmora::standin
