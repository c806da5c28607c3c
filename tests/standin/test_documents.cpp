#include "test_documents.h"

#include "files/zip_archive.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace velmora::test {

QByteArray zipListingOneEntry(const std::vector<QString>& names, const QByteArray& content)
{
    standin::ZipWriter zip(standin::ZipMethod::deflated);
    // The list of names must not be empty: the first one carries the data, and the others just add
    // directory listings for it.
    zip.add(names.front(), content);
    for (auto name = names.begin() + 1; name != names.end(); ++name) {
        zip.listLastAs(*name);
    }
    return zip.archive();
}

QByteArray docxWithParagraphs(const std::vector<QString>& paragraphs)
{
    QString body;
    for (const QString& paragraph : paragraphs) {
        // Escaping keeps characters such as < and & as text, so they cannot break the XML.
        body += QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(paragraph.toHtmlEscaped());
    }
    const QString document = QStringLiteral("<?xml version=\"1.0\"?><w:document xmlns:w=\"urn:w\"><w:body>%1"
                                            "</w:body></w:document>")
                                 .arg(body);
    return standin::zipArchive({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                {QStringLiteral("word/document.xml"), document.toUtf8()}},
                               standin::ZipMethod::deflated);
}

QByteArray pdfWithText(const QString& text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        painter.drawText(QRectF(0, 0, writer.width(), writer.height()), Qt::TextWordWrap, text);
    }
    return bytes;
}

} // namespace velmora::test
