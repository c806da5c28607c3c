/*
 * Turns a course's three counts into texts, measures them and paints them as one line of icon and
 * text groups. Measuring and painting take their words from texts and share one font and
 * groupWidth, so a line given the width that was measured for it is painted uncut. Nothing is kept
 * between calls.
 */
#include "features/library/presentation/widgets/l_course_addition_info.h"

#include "features/library/l10n/library_texts.h"

#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

QFont textFont()
{
    return textTheme().bodySmall.withWeight(600).font();
}

struct Group {
    const char* icon;
    QColor colour;
    QString text;
};

// Pairs icons and colours with the texts by index, so the order here must stay that of
// LCourseAdditionInfo::texts.
std::array<Group, 3> groupsOf(const Course& course, bool compact, const LibraryTexts& texts, const AppTheme& theme)
{
    const QStringList words = LCourseAdditionInfo::texts(course, compact, texts);
    return {Group{"article", theme.colors.primary, words[0]}, Group{"smart_display", theme.custom.warning, words[1]},
            Group{"description", theme.colors.primary, words[2]}};
}

int groupWidth(const QFontMetrics& metrics, const QString& text)
{
    return int(LCourseAdditionInfo::kIconSize) + LCourseAdditionInfo::kIconGap + metrics.horizontalAdvance(text);
}

} // namespace

QStringList LCourseAdditionInfo::texts(const Course& course, bool compact, const LibraryTexts& texts)
{
    if (compact) {
        return {QString::number(course.nbrArticle), QString::number(course.nbrVideo), QString::number(course.nbrDocument)};
    }
    return {texts.libraryArticles(course.nbrArticle), texts.libraryVideos(course.nbrVideo),
            texts.libraryDocuments(course.nbrDocument)};
}

// The taller of icon and text, since paint centres both within this height.
int LCourseAdditionInfo::height()
{
    return std::max(int(kIconSize), QFontMetrics(textFont()).height());
}

// Three groups have two gaps between them. Texts 50, 40 and 60 wide come to 30 + 3 * (12 + 5) +
// 150 = 231.
int LCourseAdditionInfo::width(const Course& course, bool compact, const LibraryTexts& texts)
{
    const QFontMetrics metrics(textFont());
    int total = 2 * kGroupGap;
    for (const QString& text : LCourseAdditionInfo::texts(course, compact, texts)) {
        total += groupWidth(metrics, text);
    }
    return total;
}

void LCourseAdditionInfo::paint(QPainter& painter, const QRect& area, Qt::Alignment alignment, const Course& course,
                                bool compact, const LibraryTexts& texts, const AppTheme& theme, const QColor& text)
{
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    const auto groups = groupsOf(course, compact, texts, theme);
    const int natural = width(course, compact, texts);
    // Too narrow: each group gets a third of what is left once the gaps are taken.
    const int share = std::max(0, (area.width() - 2 * kGroupGap) / 3);
    const bool fits = natural <= area.width();
    // A line that does not fit starts at the left whatever the alignment. QRect::right() is the
    // last pixel inside, hence the + 1: an area 200 wide from 0 has right() 199, so a line of 150
    // starts at 50.
    int x = fits && alignment.testFlag(Qt::AlignRight) ? area.right() + 1 - natural : area.left();
    const int lineHeight = height();
    const int top = area.top() + (area.height() - lineHeight) / 2;
    painter.save();
    painter.setFont(font);
    for (const Group& group : groups) {
        const int wanted = groupWidth(metrics, group.text);
        // In an area 180 wide the share is (180 - 30) / 3 = 50, which leaves 33 for the text after
        // icon and gap. A group that wants 40 keeps 40, and its spare 10 is not handed to the
        // others.
        const int width = fits ? wanted : std::min(wanted, share);
        const QRect glyph(x, top + (lineHeight - int(kIconSize)) / 2, int(kIconSize), int(kIconSize));
        icon(QString::fromLatin1(group.icon), kIconSize, group.colour).paint(&painter, glyph);
        const int textLeft = x + int(kIconSize) + kIconGap;
        // A share smaller than icon and gap would give a negative width; the text then gets none.
        const int textWidth = std::max(0, x + width - textLeft);
        painter.setPen(text);
        // A group given its whole width is never cut (an exact fit would be, by rounding).
        const QString shown = fits ? group.text : metrics.elidedText(group.text, Qt::ElideRight, textWidth);
        painter.drawText(QRect(textLeft, top, textWidth + (fits ? 2 : 0), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         shown);
        x += width + kGroupGap;
    }
    painter.restore();
}

} // namespace velmora
