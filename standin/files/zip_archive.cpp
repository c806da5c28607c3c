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

// The fields a local header and a directory entry share, from the version needed to the name's length.
void putEntryFields(QByteArray& out, quint32 crc, quint32 size, quint16 nameLength)
{
    put16(out, 20); // version needed: 2.0
    put16(out, 0);  // no flags
    put16(out, 0);  // stored
    put32(out, 0);  // time and date
    put32(out, crc);
    put32(out, size); // compressed
    put32(out, size); // uncompressed
    put16(out, nameLength);
    put16(out, 0); // no extra field
}

} // namespace

QByteArray storedZipArchive(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const auto& [name, content] : entries) {
        const QByteArray fileName = name.toUtf8();
        const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
        const auto size = quint32(content.size());
        const auto offset = quint32(archive.size());

        put32(archive, 0x04034b50);
        putEntryFields(archive, crc, size, quint16(fileName.size()));
        archive += fileName;
        archive += content;

        put32(directory, 0x02014b50);
        put16(directory, 20); // made by version 2.0
        putEntryFields(directory, crc, size, quint16(fileName.size()));
        put16(directory, 0); // no comment
        put16(directory, 0); // disk 0
        put16(directory, 0); // no internal attributes
        put32(directory, 0); // no external attributes
        put32(directory, offset);
        directory += fileName;
    }
    const auto directoryOffset = quint32(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

} // namespace velmora::standin
