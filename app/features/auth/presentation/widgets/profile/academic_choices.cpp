/*
 * Sorts, filters and looks up programs and countries for the choice sheets. The functions keep no
 * state and return copies, so a result stays valid when the source list changes. Sorting is for
 * display only: the lookups walk the list in the order given, and the first match wins.
 */
#include "features/auth/presentation/widgets/profile/academic_choices.h"

#include <algorithm>

namespace velmora {

namespace {

// Gives a copy of the first match, or nothing when no item matches or the list is empty.
template <class T, class Match>
std::optional<T> firstWhere(const std::vector<T>& items, Match match)
{
    const auto found = std::find_if(items.begin(), items.end(), match);
    return found == items.end() ? std::nullopt : std::optional<T>(*found);
}

} // namespace

QStringList getSortedPrograms(const std::vector<AcademicProgram>& programs)
{
    std::vector<AcademicProgram> sorted = programs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const AcademicProgram& a, const AcademicProgram& b) {
        const bool aOther = a.slug == QStringLiteral("other");
        const bool bOther = b.slug == QStringLiteral("other");
        // When just one of the two is "other", that one goes last: "Zoology", "Other" and "art"
        // come out as "art", "Zoology", "Other", if the slug of "Other" is "other". Equal names
        // keep their given order, as the sort is stable.
        if (aOther != bOther) {
            return bOther;
        }
        return QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive) < 0;
    });
    QStringList names;
    names.reserve(qsizetype(sorted.size()));
    for (const AcademicProgram& program : sorted) {
        names << program.name;
    }
    return names;
}

QStringList namesMatching(const QStringList& names, const QString& search)
{
    const QString wanted = search.toLower();
    QStringList matching;
    for (const QString& name : names) {
        // An empty search is contained in every name, so it returns the whole list in its order.
        if (name.toLower().contains(wanted)) {
            matching << name;
        }
    }
    return matching;
}

std::vector<Country> countriesMatching(const std::vector<Country>& countries, const QString& search)
{
    const QString wanted = search.toLower();
    std::vector<Country> matching;
    std::copy_if(countries.begin(), countries.end(), std::back_inserter(matching),
                 [&](const Country& country) { return country.name.toLower().contains(wanted); });
    return matching;
}

std::optional<AcademicProgram> firstProgramNamed(const std::vector<AcademicProgram>& programs, const QString& name)
{
    return firstWhere(programs, [&](const AcademicProgram& program) { return program.name == name; });
}

std::optional<AcademicProgram> firstProgramWithId(const std::vector<AcademicProgram>& programs, qint64 id)
{
    return firstWhere(programs, [&](const AcademicProgram& program) { return program.id == id; });
}

std::optional<Country> countryWithCode(const std::vector<Country>& countries, const QString& code)
{
    return firstWhere(countries, [&](const Country& country) { return country.code == code; });
}

} // namespace velmora
