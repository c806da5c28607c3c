#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "features/chat/presentation/widgets/action_definition.h"

#include <QVariantAnimation>

#include <functional>

namespace velmora {

// One paper action of the action sheet as a card: the icon on a tinted tile (with a premium badge
// when the action needs the max plan), the title, the description, the duration chip and, for a
// person below max, a "Max" lock chip. Enabled it takes clicks, Enter and Space with a hand pointer;
// disabled it is dimmed, shows the forbidden pointer and ignores them. Hovering enlarges its icon
// and inset either way; every change of look runs over 300 ms.
class SimpleActionCard final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;
    static constexpr qreal kRadius = 18;
    static constexpr qreal kIconSize = 18;
    static constexpr qreal kHoveredIconSize = 20;
    static constexpr qreal kInset = 10;
    static constexpr qreal kHoveredInset = 12;

    SimpleActionCard(ActionDefinition definition, bool isEnabled, bool isMaxPlan, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    const ActionDefinition& definition() const { return definition_; }
    // The same action worded again (the language changed).
    void setDefinition(ActionDefinition definition);
    bool isActionEnabled() const { return isEnabled_; }
    bool isHovered() const { return isHovered_; }
    // The lock chip shows: the action needs max and the person is below it.
    bool showsMaxChip() const { return definition_.requiresMaxPlan && !isMaxPlan_; }
    // The look now, as the animations have it: the icon's size and the content's inset.
    qreal currentIconSize() const;
    qreal currentInset() const;
    QVariantAnimation& hoverAnimation() { return hover_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void describe();
    void paintTile(QPainter& painter, const QRectF& area, qreal hover);
    void paintTexts(QPainter& painter, const QRectF& area);
    void paintChips(QPainter& painter, const QRectF& area);

    ActionDefinition definition_;
    bool isEnabled_;
    bool isMaxPlan_;
    std::function<void()> onTap_;
    bool isHovered_ = false;
    QString maxLabel_;
    QVariantAnimation hover_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
