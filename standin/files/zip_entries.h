#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::standin {

// Reads the entries of a zip archive held in memory (office documents are zip archives). Only stored
// and deflated entries are read; anything malformed gives none rather than a guess.
class ZipEntries {
public:
    static constexpr int kMaxEntries = 10'000;

    struct Entry {
        QString name;
        quint16 method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0; // uncompressed, as the directory says
        qsizetype dataOffset = 0;
    };

    // None when the archive is malformed. Throws RefusedDocument (files/refused_document.h) for one
    // with more entries than any office document has, or whose entries overlap or repeat a name (so
    // a few kilobytes would unpack to the same data again and again).
    static std::optional<ZipEntries> open(const QByteArray& archive);

    // In the order of the archive's directory.
    const std::vector<Entry>& entries() const { return entries_; }
    // The uncompressed content of the entry, or none when it cannot be read.
    std::optional<QByteArray> read(const Entry& entry) const;

private:
    explicit ZipEntries(const QByteArray& archive) : archive_(archive) {}

    QByteArray archive_;
    std::vector<Entry> entries_;
};

} // namespace velmora::standin
