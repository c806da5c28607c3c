#pragma once

#include "core/common/entity/course.h"
#include "core/responsive/device_type.h"

#include <QCache>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>

class QPainter;
class QTextDocument;
class QWidget;

namespace velmora {

class LibraryImages;
class LibraryTexts;
struct AppTheme;
struct TextLines;

// A course as a card of the learning hub's list, painted in the list's row. On a desktop window (800
// wide and more) a row: the picture in a 140 × 100 box, then the name (two lines at most, in the
// primary colour while hovered), the short description cut at 400 characters and the counts at the
// bottom right. On a narrow window a card: the picture across at 16:9 under a light gradient, then the
// name, the description cut at 200 characters and the counts. Descriptions are HTML; their laid-out
// documents are kept per course, width and colour.
class LCourseCard {
public:
    static constexpr int kPictureWidth = 140;
    static constexpr int kPictureHeight = 100;
    static constexpr int kPictureGap = 24;
    static constexpr int kDesktopBottom = 18;
    static constexpr int kDesktopLimit = 400;
    static constexpr int kMobileLimit = 200;
    static constexpr int kMobilePadding = 10;
    static constexpr qreal kRadius = 12;

    struct Look {
        DeviceType form = DeviceType::desktop;
        bool hovered = false;
    };

    explicit LCourseCard(LibraryImages& images);
    ~LCourseCard();

    int height(const Course& course, int width, DeviceType form, const AppTheme& theme) const;
    // A card's usual height, for a list's rows not measured yet: the name on one line, the
    // description on two (three on the narrow form).
    static int estimatedHeight(int width, DeviceType form);
    void paint(QPainter& painter, const QRect& rect, const Course& course, Look look, const LibraryTexts& texts,
               const AppTheme& theme, qreal pixelRatio) const;
    // The card's shapes as a loading skeleton draws them: the picture, each line of the name and the
    // description, and the counts.
    QPainterPath bones(const QRect& rect, const Course& course, DeviceType form, const LibraryTexts& texts,
                       const AppTheme& theme) const;

    // The description as the form shows it (plain text).
    QString descriptionShown(const Course& course, DeviceType form, const AppTheme& theme) const;
    // The name's colour in a look.
    static QColor nameColour(Look look, const AppTheme& theme);
    // The picture's box within a card at `rect`.
    static QRect pictureBox(const QRect& rect, DeviceType form);

private:
    struct Parts;

    Parts partsOf(const QRect& rect, const Course& course, DeviceType form, const AppTheme& theme) const;
    QTextDocument& description(const Course& course, DeviceType form, int width, const AppTheme& theme) const;
    TextLines nameLines(const Course& course, DeviceType form, int width) const;
    // The name, the description and the counts drawn once in device pixels and kept per look, so a
    // frame of a scroll draws kept pictures instead of shaping every text again.
    QImage textLayer(const Parts& parts, const Course& course, Look look, const LibraryTexts& texts,
                     const AppTheme& theme, qreal pixelRatio) const;
    void paintTexts(QPainter& painter, const Parts& parts, const Course& course, Look look, const LibraryTexts& texts,
                    const AppTheme& theme) const;

    LibraryImages* images_;
    mutable QCache<QString, QTextDocument> descriptions_;
    mutable QCache<QString, TextLines> names_;
    mutable QCache<QString, QImage> textLayers_;
};

} // namespace velmora
