#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>

namespace velmora {

// The row that leads to the academic step of the profile wizard: a school icon, the title and its
// subtitle, and a forward arrow; the whole row is pressable.
class AcademicProfileLink final : public VPressable {
    Q_OBJECT
public:
    explicit AcademicProfileLink(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    const QString& subtitle() const { return subtitle_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect(int width) const;

    QString subtitle_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
