// The French texts of the projects: the timeline's durations.

#include "features/project/l10n/project_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ProjectTextsFr final : public ProjectTexts {
public:
    ProjectTextsFr() : ProjectTexts(QStringLiteral("fr")) {}

    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        return QStringLiteral("%1 et %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), weeksPart(weeks));
    }
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        return QStringLiteral("%1, %2 et %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

private:
    // "mois" is the same word for one and many.
    static QString monthsPart(int n) { return QStringLiteral("%1 mois").arg(n); }
    QString weeksPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("semaine"), QStringLiteral("semaines"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("jour"), QStringLiteral("jours"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

static_assert(!std::is_abstract_v<ProjectTextsFr>, "the French table misses an entry of ProjectTexts");

} // namespace

std::unique_ptr<const ProjectTexts> frenchProjectTexts()
{
    return std::make_unique<ProjectTextsFr>();
}

} // namespace velmora
