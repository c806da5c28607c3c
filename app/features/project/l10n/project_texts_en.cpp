// The English texts of the projects: the timeline's durations.

#include "features/project/l10n/project_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ProjectTextsEn final : public ProjectTexts {
public:
    ProjectTextsEn() : ProjectTexts(QStringLiteral("en")) {}

    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        return QStringLiteral("%1 and %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), weeksPart(weeks));
    }
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        return QStringLiteral("%1, %2 and %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

private:
    QString monthsPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("month"), QStringLiteral("months"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString weeksPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("week"), QStringLiteral("weeks"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("day"), QStringLiteral("days"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

static_assert(!std::is_abstract_v<ProjectTextsEn>, "the English table misses an entry of ProjectTexts");

} // namespace

std::unique_ptr<const ProjectTexts> englishProjectTexts()
{
    return std::make_unique<ProjectTextsEn>();
}

} // namespace velmora
