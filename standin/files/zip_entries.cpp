/*
 * Reads a zip archive's directory, checks it against the local headers and unpacks single entries
 * on request. open checks all positions once, so read can cut an entry's data out without
 * repeating that. Names and sizes come from the directory; the local header only tells where the
 * data starts. Broken structure gives none, while too many entries, overlaps and repeated names
 * throw.
 */
#include "files/zip_entries.h"

#include "files/refused_document.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace velmora::standin {
namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kMaxEntrySize = 64u * 1024 * 1024;

// Reads the low byte first: 0x50 0x4b gives 0x4b50. The quint8 casts keep bytes from 0x80 up from
// turning negative. The caller makes sure both bytes exist.
quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return quint32(u16(bytes, at)) | quint32(u16(bytes, at + 2)) << 16;
}

std::optional<QByteArray> inflateRaw(const QByteArray& compressed, quint32 size)
{
    QByteArray output(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits mean bare deflate data, without the zlib header and checksum, as zip
    // entries hold it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    // The output has exactly the claimed size. Longer data runs out of room before Z_STREAM_END,
    // and shorter data fails the total_out check.
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || stream.total_out != size) {
        return std::nullopt;
    }
    return output;
}

} // namespace

std::optional<ZipEntries> ZipEntries::open(const QByteArray& archive)
{
    // The end-of-directory record sits in the last 64 KiB (after an optional comment).
    const qsizetype earliest = std::max<qsizetype>(0, archive.size() - 22 - 65535);
    qsizetype end = -1;
    // The record is 22 bytes long without its comment, so the search starts there and moves back.
    // An archive under 22 bytes never enters the loop and gives none.
    for (qsizetype at = archive.size() - 22; at >= earliest; --at) {
        if (u32(archive, at) == kEndOfDirectory) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        return std::nullopt;
    }
    const quint16 count = u16(archive, end + 10);
    if (count > kMaxEntries) {
        throw RefusedDocument("it holds more than " + std::to_string(kMaxEntries) + " entries");
    }
    ZipEntries zip(archive);
    struct Span {
        qsizetype begin, end;
    };
    std::vector<Span> spans;
    const qsizetype directory = u32(archive, end + 16);
    if (directory > end) {
        return std::nullopt;
    }
    qsizetype at = directory;
    for (quint16 i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > archive.size() || u32(archive, at) != kDirectoryEntry) {
            return std::nullopt;
        }
        const quint16 nameLength = u16(archive, at + 28);
        // A directory entry has 46 fixed bytes, then name, extra field and comment: an 8-byte name
        // alone puts the next entry 54 bytes on.
        const qsizetype next = at + 46 + nameLength + u16(archive, at + 30) + u16(archive, at + 32);
        const qsizetype header = u32(archive, at + 42);
        if (next > archive.size() || header + 30 > directory || u32(archive, header) != kLocalHeader) {
            return std::nullopt;
        }
        const quint32 compressedSize = u32(archive, at + 20);
        // The local header has its own name and extra lengths, which may differ from the
        // directory's, so the start of the data is computed from these.
        const qsizetype data = header + 30 + u16(archive, header + 26) + u16(archive, header + 28);
        if (data + qsizetype(compressedSize) > directory) {
            return std::nullopt;
        }
        zip.entries_.push_back(Entry{QString::fromUtf8(archive.mid(at + 46, nameLength)), u16(archive, at + 10),
                                     compressedSize, u32(archive, at + 24), data});
        // The span includes the local header, so two directory entries sharing one header overlap
        // even when their data is empty.
        spans.push_back(Span{header, data + qsizetype(compressedSize)});
        at = next;
    }
    // Once sorted by begin, comparing neighbours is enough to find an overlap. Spans that merely
    // touch are allowed.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].begin < spans[i - 1].end) {
            throw RefusedDocument("its entries overlap");
        }
    }
    std::vector<QString> names;
    for (const Entry& entry : zip.entries_) {
        names.push_back(entry.name);
    }
    // Sorts a copy, because entries() keeps the directory's order.
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
        throw RefusedDocument("it holds two entries of one name");
    }
    return zip;
}

std::optional<QByteArray> ZipEntries::read(const Entry& entry) const
{
    // Comes before inflateRaw, which allocates the claimed size up front.
    if (entry.size > kMaxEntrySize) {
        return std::nullopt;
    }
    const QByteArray compressed = archive_.mid(entry.dataOffset, entry.compressedSize);
    if (entry.method == 0) {
        return compressed.size() == qsizetype(entry.size) ? std::optional(compressed) : std::nullopt;
    }
    return entry.method == 8 ? inflateRaw(compressed, entry.size) : std::nullopt;
}

} // namespace velmora::standin
