#pragma once

#include <QString>

namespace velmora {

// A tag of a course or of one of its contents.
struct CourseTag {
    qint64 id = 0;
    QString name;
    QString color; // tags read from the server always have the empty colour
};

} // namespace velmora
