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

// One entry's data as a zip archive holds it.
struct ZipData {
    QByteArray stored;
    quint32 crc;
    quint32 size;
    quint16 method;
};

ZipData zipData(const QByteArray& content, bool deflate)
{
    return {deflate ? rawDeflate(content) : content,
            quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()))),
            quint32(content.size()), quint16(deflate ? 8 : 0)};
}

// The local header and the data of an entry.
QByteArray localEntry(const QByteArray& name, const ZipData& data)
{
    QByteArray out;
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, 0);
    put16(out, data.method);
    put32(out, 0);
    put32(out, data.crc);
    put32(out, quint32(data.stored.size()));
    put32(out, data.size);
    put16(out, quint16(name.size()));
    put16(out, 0);
    return out + name + data.stored;
}

QByteArray directoryEntry(const QByteArray& name, const ZipData& data, quint32 localOffset)
{
    QByteArray out;
    put32(out, 0x02014b50);
    put16(out, 20);
    put16(out, 20);
    put16(out, 0);
    put16(out, data.method);
    put32(out, 0);
    put32(out, data.crc);
    put32(out, quint32(data.stored.size()));
    put32(out, data.size);
    put16(out, quint16(name.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, localOffset);
    return out + name;
}

QByteArray withDirectory(QByteArray entries, const QByteArray& directory, qsizetype count)
{
    const quint32 directoryOffset = quint32(entries.size());
    entries += directory;
    put32(entries, 0x06054b50);
    put16(entries, 0);
    put16(entries, 0);
    put16(entries, quint16(count));
    put16(entries, quint16(count));
    put32(entries, quint32(directory.size()));
    put32(entries, directoryOffset);
    put16(entries, 0);
    return entries;
}

} // namespace

QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, bool deflate)
{
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, content] : entries) {
        const ZipData data = zipData(content, deflate);
        directory += directoryEntry(name.toUtf8(), data, quint32(out.size()));
        out += localEntry(name.toUtf8(), data);
    }
    return withDirectory(out, directory, qsizetype(entries.size()));
}

QByteArray zipListingOneEntry(const std::vector<QString>& names, const QByteArray& content)
{
    const ZipData data = zipData(content, true);
    QByteArray directory;
    for (const QString& name : names) {
        directory += directoryEntry(name.toUtf8(), data, 0);
    }
    return withDirectory(localEntry(names.front().toUtf8(), data), directory, qsizetype(names.size()));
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
