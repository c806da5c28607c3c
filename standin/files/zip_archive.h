#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::standin {

// A zip archive holding the entries as they are (stored, not compressed), in the given order: the
// container of the office documents the demo data serves.
QByteArray storedZipArchive(const std::vector<std::pair<QString, QByteArray>>& entries);

} // namespace velmora::standin
