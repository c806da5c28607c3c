#pragma once

#include "core/common/entity/course.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

class LibraryImages;

// The picture across the top of a course's detail page, 280 high: the course's image (or its
// placeholder) under a gradient darkening toward the bottom, and the "COURSE" badge 20 from the top
// right corner.
class LCourseHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 280;

    LCourseHeader(LibraryImages& images, const Course& course, QWidget* parent = nullptr);

    // The badge's box, its text in the window's language.
    QRectF badgeRect() const;
    QString badgeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<LibraryImages> images_;
    QString record_;
    std::optional<QByteArray> image_;
};

// A course's line of counts in its full form ("3 Articles", "No Videos", ...), as the cards paint it.
class LCourseCountsLine final : public QWidget {
    Q_OBJECT
public:
    explicit LCourseCountsLine(const Course& course, QWidget* parent = nullptr);

    QStringList texts() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Course course_;
};

} // namespace velmora
