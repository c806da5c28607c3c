#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::standin {

// How an entry's data is kept in the archive.
enum class ZipMethod : quint16 { stored = 0, deflated = 8 };

// Writes a zip archive: each entry's header and data in the order added, then the directory that
// lists them.
class ZipWriter {
public:
    explicit ZipWriter(ZipMethod method = ZipMethod::stored) : method_(method) {}

    // Adds the entry and lists it under its name.
    void add(const QString& name, const QByteArray& content);
    // Lists the last entry added once more under another name: one entry's data reached by several
    // names, as a hostile archive has it to be unpacked again and again.
    void listLastAs(const QString& name);

    // The entries, the directory and the directory's end record.
    QByteArray archive() const;

private:
    struct Entry {
        QByteArray kept; // the data as the archive holds it
        quint32 crc = 0;
        quint32 size = 0; // unpacked
        quint32 offset = 0;
    };

    void list(const QByteArray& name, const Entry& entry);

    ZipMethod method_;
    QByteArray entries_;
    QByteArray directory_;
    quint16 listed_ = 0;
    Entry last_;
};

// A zip archive holding the entries in the given order: the container of the office documents the
// demo data serves.
QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, ZipMethod method = ZipMethod::stored);

} // namespace velmora::standin
