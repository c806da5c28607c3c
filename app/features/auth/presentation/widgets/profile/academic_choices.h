#pragma once

#include "core/common/entity/academic_program.h"
#include "core/common/entity/country.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// The academic levels a person may choose, in the order offered.
inline const QStringList& offeredAcademicLevels()
{
    static const QStringList levels{QStringLiteral("undergraduate"), QStringLiteral("masters"), QStringLiteral("phd")};
    return levels;
}

// The program names as the field-of-study list shows them: every program whose slug is "other"
// after all the others, each group by its lower-cased name (compared by character code).
QStringList getSortedPrograms(const std::vector<AcademicProgram>& programs);

// The texts that contain `search`, case aside, in their order; all of them for an empty search.
QStringList namesMatching(const QStringList& names, const QString& search);

// The countries whose name contains `search`, case aside (the code is not searched), in their order.
std::vector<Country> countriesMatching(const std::vector<Country>& countries, const QString& search);

// The first program of that name in the list's own order, or none.
std::optional<AcademicProgram> firstProgramNamed(const std::vector<AcademicProgram>& programs, const QString& name);

// The first program with that id, or none.
std::optional<AcademicProgram> firstProgramWithId(const std::vector<AcademicProgram>& programs, qint64 id);

// The first country with that code, or none.
std::optional<Country> countryWithCode(const std::vector<Country>& countries, const QString& code);

} // namespace velmora
