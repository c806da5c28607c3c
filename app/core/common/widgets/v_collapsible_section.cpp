/*
 * Folds a column of widgets under a pressable title row. A press reaches toggle, which flips
 * expanded_ and runs a single animation forwards to open or backwards to fold. Each step of the
 * animation turns the chevron and caps the body's height, and its end either lifts the cap or
 * hides the body. The end handler reads expanded_ rather than the direction, so the last press
 * decides the final state.
 */
#include "core/common/widgets/v_collapsible_section.h"

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_pressable.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr int kFoldMs = 200;
constexpr int kRowHeight = 44;
constexpr qreal kChevronSize = 22;

// The title row: the title, free space and a chevron that turns half a turn while expanded.
class TitleRow : public VPressable {
public:
    TitleRow(const QString& title, QWidget* parent) : VPressable(parent)
    {
        setText(title);
        setFont(textTheme().bodyMedium.withWeight(700).font());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // 0 folded to 1 open: the chevron points down at 0 and up at 1.
    void setOpenness(qreal openness)
    {
        angle_ = 180 * openness;
        update();
    }

    // 180 (pointing up) while expanded, 0 while collapsed.
    qreal angle() const { return angle_; }

    QSize sizeHint() const override
    {
        // The 24 is three gaps of 8 that paintEvent leaves: at the left edge, between title and
        // chevron, and at the right edge. Changing one place means changing the other.
        return {qCeil(QFontMetricsF(font()).horizontalAdvance(text()) + kChevronSize + 24), kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintStateLayer(painter, QRectF(rect()), tokens::radiusSmall, theme.colors.onSurface,
                        InteractionState::of(*this, focus_), tokens::rowStates);
        const QRectF area = QRectF(rect()).adjusted(8, 0, -8, 0);
        painter.setPen(theme.colors.onSurface);
        painter.setFont(font());
        painter.drawText(area.adjusted(0, 0, -kChevronSize - 8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, area.width() - kChevronSize - 8));
        const QRectF chevron(area.right() - kChevronSize, area.center().y() - kChevronSize / 2, kChevronSize, kChevronSize);
        painter.save();
        // Rotation turns about the painter's origin, so the origin moves to the chevron's centre
        // and back again around it. The save and restore keep the turn away from the focus ring
        // drawn afterwards.
        painter.translate(chevron.center());
        painter.rotate(angle());
        painter.translate(-chevron.center());
        velmora::icon(QStringLiteral("expand_more"), kChevronSize, theme.colors.onSurfaceVariant).paint(&painter, chevron.toAlignedRect());
        painter.restore();
        if (focus_.visible()) {
            paintFocusRing(painter, QRectF(rect()), tokens::radiusSmall, theme.components.focusRing);
        }
    }
    void enterEvent(QEnterEvent* event) override
    {
        // Hover is part of the state layer painted above, so entering and leaving each ask for a
        // repaint.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    // Matches a section that starts expanded: no animation has run yet to call setOpenness, so the
    // chevron has to point up from the start.
    qreal angle_ = 180;
    KeyboardFocus focus_{this};
};

} // namespace

VCollapsibleSection::VCollapsibleSection(const QString& title, const std::vector<QWidget*>& children, QWidget* parent)
    : QWidget(parent), titleRow_(new TitleRow(title, this)), body_(new QWidget(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceXs));
    column->addWidget(titleRow_);
    column->addWidget(body_);
    auto* items = new QVBoxLayout(body_);
    items->setContentsMargins(qRound(tokens::spaceSm), 0, qRound(tokens::spaceSm), qRound(tokens::spaceSm));
    items->setSpacing(qRound(tokens::spaceMd));
    for (QWidget* child : children) {
        child->setParent(body_);
        items->addWidget(child);
    }
    titleRow_->setAccessibleDescription(l10n(this).core().collapsibleSectionCollapse());
    // One animation of the openness (0 folded, 1 open) moves the body's height and the chevron.
    fold_.setDuration(kFoldMs);
    fold_.setEasingCurve(QEasingCurve::InOutCubic);
    fold_.setStartValue(0.0);
    fold_.setEndValue(1.0);
    // The cast holds because the constructor creates titleRow_ as a TitleRow. The height is a
    // share of what the body's content asks for at that moment: at openness 0.5, a body with a
    // hint of 300 px is held to 150 px.
    connect(&fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal openness = value.toReal();
        static_cast<TitleRow*>(titleRow_)->setOpenness(openness);
        body_->setMaximumHeight(qRound(openness * body_->sizeHint().height()));
    });
    // The cap is lifted once open so the body can grow with its content later. A folded body is
    // hidden as well, which takes its children out of the tab order.
    connect(&fold_, &QVariantAnimation::finished, this, [this] {
        body_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : 0);
        body_->setVisible(expanded_);
    });
    connect(titleRow_, &QAbstractButton::clicked, this, &VCollapsibleSection::toggle);
}

void VCollapsibleSection::toggle()
{
    expanded_ = !expanded_;
    titleRow_->setAccessibleDescription(expanded_ ? l10n(this).core().collapsibleSectionCollapse()
                                                  : l10n(this).core().collapsibleSectionExpand());
    // Needed before opening, since the end of the last fold hid the body and its growth would not
    // be seen; when folding it is visible already.
    body_->setVisible(true);
    fold_.setDirection(expanded_ ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // A press during a fold only changes the direction, and the animation turns back from where it
    // is. A stopped one has to be started, and begins at the end that suits its direction: 1 when
    // folding, 0 when opening.
    if (fold_.state() != QAbstractAnimation::Running) {
        fold_.start();
    }
}

} // namespace velmora
