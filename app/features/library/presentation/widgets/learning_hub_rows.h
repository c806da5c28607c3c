#pragma once

#include "core/common/entity/course.h"
#include "core/responsive/device_type.h"

#include <QHash>
#include <QPainterPath>
#include <QRect>

class QPainter;

namespace velmora {

class LCourseCard;
class LibraryTexts;
struct AppTheme;

// How the learning hub lays out its rows: before the first course the title section and 20 of room,
// before every other course a thin divider with 5 of room on each side, then the course's card.
class LearningHubRows {
public:
    static constexpr int kTitleGap = 20;
    static constexpr int kTitleSubtitleGap = 5;
    static constexpr int kDividerGap = 5;
    static constexpr qreal kDividerThickness = 0.6;
    static constexpr qreal kTitleSize = 25;

    explicit LearningHubRows(LCourseCard& card) : card_(&card) {}

    // The room above the card of the row at `index`.
    int top(int index, int width, const LibraryTexts& texts) const;
    int height(const Course& course, int index, int width, DeviceType form, const LibraryTexts& texts,
               const AppTheme& theme) const;
    // A row's usual height, before it is measured.
    int estimate(int index, int width, DeviceType form, const LibraryTexts& texts) const;
    // The card's place in a row at `rect`.
    QRect cardRect(const QRect& rect, int index, const LibraryTexts& texts) const;
    void paint(QPainter& painter, const QRect& rect, const Course& course, int index, DeviceType form, bool hovered,
               const LibraryTexts& texts, const AppTheme& theme, qreal pixelRatio) const;

    // The title section's height at `width`, and its painting (or its shapes, for the skeleton).
    static int titleHeight(int width, const LibraryTexts& texts);
    static void paintTitle(QPainter& painter, QPoint topLeft, int width, const LibraryTexts& texts, const AppTheme& theme);
    static QPainterPath titleBones(QPoint topLeft, int width, const LibraryTexts& texts);

private:
    LCourseCard* card_;
    // Estimates by width, form, language and whether the row holds the title: asked for every row
    // at every layout.
    mutable QHash<QString, int> estimates_;
};

} // namespace velmora
