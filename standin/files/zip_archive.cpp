#include "files/zip_archive.h"

#include <zlib.h>

namespace velmora::standin {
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

// The fields a local header and a directory entry share, from the version needed to the name's length.
void putEntryFields(QByteArray& out, quint16 method, quint32 crc, quint32 keptSize, quint32 size, quint16 nameLength)
{
    put16(out, 20); // version needed: 2.0
    put16(out, 0);  // no flags
    put16(out, method);
    put32(out, 0); // time and date
    put32(out, crc);
    put32(out, keptSize);
    put32(out, size);
    put16(out, nameLength);
    put16(out, 0); // no extra field
}

} // namespace

void ZipWriter::add(const QString& name, const QByteArray& content)
{
    const QByteArray fileName = name.toUtf8();
    last_ = {.kept = method_ == ZipMethod::deflated ? rawDeflate(content) : content,
             .crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()))),
             .size = quint32(content.size()),
             .offset = quint32(entries_.size())};
    put32(entries_, 0x04034b50);
    putEntryFields(entries_, quint16(method_), last_.crc, quint32(last_.kept.size()), last_.size, quint16(fileName.size()));
    entries_ += fileName;
    entries_ += last_.kept;
    list(fileName, last_);
}

void ZipWriter::listLastAs(const QString& name)
{
    list(name.toUtf8(), last_);
}

void ZipWriter::list(const QByteArray& name, const Entry& entry)
{
    put32(directory_, 0x02014b50);
    put16(directory_, 20); // made by version 2.0
    putEntryFields(directory_, quint16(method_), entry.crc, quint32(entry.kept.size()), entry.size, quint16(name.size()));
    put16(directory_, 0); // no comment
    put16(directory_, 0); // disk 0
    put16(directory_, 0); // no internal attributes
    put32(directory_, 0); // no external attributes
    put32(directory_, entry.offset);
    directory_ += name;
    ++listed_;
}

QByteArray ZipWriter::archive() const
{
    QByteArray archive = entries_ + directory_;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, listed_);
    put16(archive, listed_);
    put32(archive, quint32(directory_.size()));
    put32(archive, quint32(entries_.size()));
    put16(archive, 0);
    return archive;
}

QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, ZipMethod method)
{
    ZipWriter writer(method);
    for (const auto& [name, content] : entries) {
        writer.add(name, content);
    }
    return writer.archive();
}

} // namespace velmora::standin
