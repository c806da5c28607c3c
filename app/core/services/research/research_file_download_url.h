#pragma once

#include <QString>

namespace velmora {

// One downloadable server file: the file field of one record.
struct ResearchFileDownloadUrl {
    qint64 id = 0;
    QString model;
    QString field;
};

} // namespace velmora
