#include "test_documents.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <zlib.h>

namespace velmora::test {
namespace {

void put16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff)).append(char(value >> 8));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, quint16(value & 0xffff));
    put16(out, quint16(value >> 16));
}

// qCompress writes a length, a zlib header, the deflate data and a checksum: the data is the middle.
QByteArray rawDeflate(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data);
    return zlib.mid(6, zlib.size() - 10);
}

} // namespace

QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, bool deflate)
{
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, content] : entries) {
        const QByteArray fileName = name.toUtf8();
        const QByteArray stored = deflate ? rawDeflate(content) : content;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, deflate ? 8 : 0);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, quint32(content.size()));
        put16(out, quint16(fileName.size()));
        put16(out, 0);
        out += fileName + stored;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, deflate ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, quint32(content.size()));
        put16(directory, quint16(fileName.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += fileName;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

QByteArray docxWithParagraphs(const std::vector<QString>& paragraphs)
{
    QString body;
    for (const QString& paragraph : paragraphs) {
        body += QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(paragraph.toHtmlEscaped());
    }
    const QString document = QStringLiteral("<?xml version=\"1.0\"?><w:document xmlns:w=\"urn:w\"><w:body>%1"
                                            "</w:body></w:document>")
                                 .arg(body);
    return zipArchive({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                       {QStringLiteral("word/document.xml"), document.toUtf8()}},
                      true);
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
