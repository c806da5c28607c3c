#pragma once

#include <QString>

namespace velmora {

// One objective of the research project.
struct ProjectObjective {
    qint64 id = 0;
    QString name;
};

} // namespace velmora
