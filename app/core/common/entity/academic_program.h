/*
 * Describes an academic program as a plain value compared field by field.
 */
#pragma once

#include <QString>

namespace velmora {

struct AcademicProgram {
    qint64 id = 0;
    QString name;
    QString slug;

    friend bool operator==(const AcademicProgram&, const AcademicProgram&) = default;
};

} // namespace velmora
