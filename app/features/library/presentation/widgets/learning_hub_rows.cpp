/*
 * Measures and paints the rows of a list of courses, each a heading part followed by a card that a
 * shared card painter draws. top() gives the height of the heading part, and height(), estimate()
 * and cardRect() all build on it, so measuring and painting agree as long as they get the same
 * width and texts. The title's own height, painting and skeleton shapes likewise come from the
 * same two line builders.
 */
#include "features/library/presentation/widgets/learning_hub_rows.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/text_lines.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"

#include <QPainter>

namespace velmora {

namespace {

// High enough that the title and the subtitle wrap freely instead of being cut off.
constexpr int kAnyLines = 1000;

TextLines titleLines(int width, const LibraryTexts& texts)
{
    return TextLines::of(texts.libraryHubTitle(),
                         textTheme().titleLarge.withSize(LearningHubRows::kTitleSize).withWeight(600).font(), width,
                         kAnyLines, 1.2);
}

TextLines subtitleLines(int width, const LibraryTexts& texts)
{
    return TextLines::of(texts.libraryHubSubtitle(), textTheme().bodyMedium.font(), width, kAnyLines, 1.4);
}

} // namespace

int LearningHubRows::titleHeight(int width, const LibraryTexts& texts)
{
    return titleLines(width, texts).height() + kTitleSubtitleGap + subtitleLines(width, texts).height();
}

// Leaves its pen set on the painter; paint() wraps the call in save and restore.
void LearningHubRows::paintTitle(QPainter& painter, QPoint topLeft, int width, const LibraryTexts& texts,
                                 const AppTheme& theme)
{
    const TextLines title = titleLines(width, texts);
    painter.setPen(theme.colors.onSurface);
    title.paint(painter, topLeft);
    painter.setPen(theme.colors.onSurfaceVariant);
    subtitleLines(width, texts).paint(painter, topLeft + QPoint(0, title.height() + kTitleSubtitleGap));
}

QPainterPath LearningHubRows::titleBones(QPoint topLeft, int width, const LibraryTexts& texts)
{
    QPainterPath bones;
    const TextLines title = titleLines(width, texts);
    const auto add = [&bones](const QList<QRect>& lines) {
        for (const QRect& line : lines) {
            const qreal bar = line.height() * 0.6;
            bones.addRoundedRect(QRectF(line.left(), line.center().y() - bar / 2, line.width(), bar), bar / 2, bar / 2);
        }
    };
    add(title.lineRects(topLeft));
    // Offset just as in paintTitle(), so the bones lie where the text will appear.
    add(subtitleLines(width, texts).lineRects(topLeft + QPoint(0, title.height() + kTitleSubtitleGap)));
    return bones;
}

int LearningHubRows::top(int index, int width, const LibraryTexts& texts) const
{
    // Rows after the first get 5 + 1 + 5 = 11: the divider is 0.6 thick but takes a whole pixel,
    // which keeps heights integral.
    return index == 0 ? titleHeight(width, texts) + kTitleGap : 2 * kDividerGap + 1;
}

int LearningHubRows::height(const Course& course, int index, int width, DeviceType form, const LibraryTexts& texts,
                            const AppTheme& theme) const
{
    return top(index, width, texts) + card_->height(course, width, form, theme);
}

int LearningHubRows::estimate(int index, int width, DeviceType form, const LibraryTexts& texts) const
{
    // The address of the texts stands for the language. The index enters just as first or not, so
    // all later rows of one width and form share an entry.
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(width).arg(int(form)).arg(quintptr(&texts)).arg(index == 0);
    if (const auto kept = estimates_.constFind(key); kept != estimates_.constEnd()) {
        return *kept;
    }
    return estimates_[key] = top(index, width, texts) + LCourseCard::estimatedHeight(width, form);
}

QRect LearningHubRows::cardRect(const QRect& rect, int index, const LibraryTexts& texts) const
{
    // Moves the top edge alone: a later row starting at 100 has its card from 111 to the row's
    // bottom.
    return rect.adjusted(0, top(index, rect.width(), texts), 0, 0);
}

void LearningHubRows::paint(QPainter& painter, const QRect& rect, const Course& course, int index, DeviceType form,
                            bool hovered, const LibraryTexts& texts, const AppTheme& theme, qreal pixelRatio) const
{
    // Keeps the title's pen from carrying over into the card's painting.
    painter.save();
    if (index == 0) {
        paintTitle(painter, rect.topLeft(), rect.width(), texts, theme);
    } else {
        // The line starts 5 below the row's top, inside the 11 that top() reserves.
        painter.fillRect(QRectF(rect.left(), rect.top() + kDividerGap, rect.width(), kDividerThickness),
                         theme.colors.outlineVariant);
    }
    painter.restore();
    card_->paint(painter, cardRect(rect, index, texts), course, {.form = form, .hovered = hovered}, texts, theme,
                 pixelRatio);
}

} // namespace velmora
