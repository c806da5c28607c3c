#pragma once

#include "core/common/entity/course.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>

namespace velmora {

class LibraryImages;

// A small course tile for a strip of courses: the picture, darkened toward the bottom, under the name
// in white and the bare counts. A click, Enter or Space opens "/course-details" with the course.
class LMiniCourseCard final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 130;
    static constexpr int kWidth = 220;
    static constexpr qreal kRadius = 12;

    LMiniCourseCard(Course course, LibraryImages& images, QWidget* parent = nullptr);

    const Course& course() const { return course_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();

    Course course_;
    LibraryImages* images_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
