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
    static std::optional<ZipEntries> open(const QByteArray& archive);

    std::vector<QString> names() const;
    // The uncompressed content of the entry, or none when it is missing or cannot be read.
    std::optional<QByteArray> read(const QString& name) const;

private:
    struct Entry {
        QString name;
        quint16 method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localHeaderOffset = 0;
    };

    explicit ZipEntries(const QByteArray& archive) : archive_(archive) {}

    QByteArray archive_;
    std::vector<Entry> entries_;
};

} // namespace velmora::standin
