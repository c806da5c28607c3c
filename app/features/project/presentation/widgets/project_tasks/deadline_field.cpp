/*
 * Draws a pressable outlined box holding a text and a calendar icon. The two children are laid out
 * as ordinary widgets, while the outline, state layer and focus ring are painted behind them. The
 * field stores no date: its owner sets the text to show.
 */
#include "features/project/presentation/widgets/project_tasks/deadline_field.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

DeadlineField::DeadlineField(QWidget* parent)
    : VPressable(parent), label_(new VLabel(QString(), textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurface), this)),
      icon_(new VIcon(QStringLiteral("calendar_today"), 22, ThemeColor(&ColorScheme::onSurfaceVariant), this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The label and icon cover much of the box, so they let the mouse through and a press on them
    // reaches the field itself.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(tokens::spaceLg), 0, int(tokens::spaceMd), 0);
    row->addWidget(label_, 1);
    row->addWidget(icon_);
}

void DeadlineField::setText(const QString& text)
{
    label_->setText(text);
    // The field paints its own box and has no button text, so screen readers are given the same
    // words that are shown.
    setAccessibleName(text);
}

void DeadlineField::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of a one-pixel edge on pixel centres: at a height of 48
    // the box runs from 0.5 to 47.5, so the line stays sharp and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintSurface(painter, box,
                 {.fill = ThemeColor(&ColorScheme::surface), .border = ThemeColor(&ColorScheme::onSurface), .radius = kRadius},
                 theme);
    paintStateLayer(painter, box, kRadius, theme.colors.onSurface, InteractionState::of(*this, keyboardFocus_),
                    tokens::rowStates);
    // The ring needs both focus and the keyboard flag, so focus alone does not draw it.
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
