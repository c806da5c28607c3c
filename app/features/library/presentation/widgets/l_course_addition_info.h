#pragma once

#include "core/common/entity/course.h"

#include <QColor>
#include <QRect>
#include <QStringList>

#include <array>

class QPainter;

namespace velmora {

class LibraryTexts;
struct AppTheme;

// A course's line of counts: articles, videos, documents, each an icon and its text. The full form
// words each count ("No Articles", "1 Video", "12 Documents"); the compact form shows bare numbers.
// Painted by the cards that show it.
class LCourseAdditionInfo {
public:
    static constexpr qreal kIconSize = 12;
    static constexpr int kIconGap = 5;
    static constexpr int kGroupGap = 15;

    // The texts of the three groups, in order.
    static QStringList texts(const Course& course, bool compact, const LibraryTexts& texts);

    static int height();
    // The width the line takes when no group is cut.
    static int width(const Course& course, bool compact, const LibraryTexts& texts);

    // Paints the line in `area`, to its left or right (`alignment`); groups that do not fit share the
    // width and are cut with an ellipsis. `text` is the texts' colour (the on-surface variant on a
    // surface).
    static void paint(QPainter& painter, const QRect& area, Qt::Alignment alignment, const Course& course, bool compact,
                      const LibraryTexts& texts, const AppTheme& theme, const QColor& text);
};

} // namespace velmora
