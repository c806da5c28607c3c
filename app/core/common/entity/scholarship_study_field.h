#pragma once

#include <QString>

namespace velmora {

// A field of study offered by scholarship alerts.
struct ScholarshipStudyField {
    qint64 id = 0;
    QString name;
};

} // namespace velmora
