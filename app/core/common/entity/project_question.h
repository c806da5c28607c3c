#pragma once

#include <QString>

namespace velmora {

// One research question of the project.
struct ProjectQuestion {
    qint64 id = 0;
    QString name;
};

} // namespace velmora
