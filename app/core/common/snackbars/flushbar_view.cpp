/*
 * Shows a toast as an icon and a wrapping message on a coloured background. The toast's kind picks
 * background, foreground and icon through three parallel switches, which have to stay in step. The
 * constructor builds the row and announces the message once, while the background is painted by
 * the widget itself, underneath its children.
 */
#include "core/common/snackbars/flushbar_view.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kFloatingRadius = 8;

} // namespace

QColor flushbarBackground(std::optional<FlushBarType> type, const AppTheme& theme)
{
    // A toast without a type counts as success, whereas the explicit kind `none` is shown as
    // information.
    switch (type.value_or(FlushBarType::success)) {
    case FlushBarType::error:
        return theme.colors.error;
    case FlushBarType::warning:
        return theme.custom.warning;
    case FlushBarType::info:
    case FlushBarType::none:
        return theme.custom.info;
    case FlushBarType::success:
        return theme.custom.success;
    }
    // The switch has no default, so a new kind needs a case here and in the two switches below;
    // getting past them is undefined behaviour.
    Q_UNREACHABLE();
}

namespace {

// The text and icon tone of a kind, which reads on its fill.
ThemeColor flushbarForeground(std::optional<FlushBarType> type)
{
    switch (type.value_or(FlushBarType::success)) {
    case FlushBarType::error:
        return &ComponentColors::toastErrorForeground;
    case FlushBarType::warning:
        return &ComponentColors::toastWarningForeground;
    case FlushBarType::info:
    case FlushBarType::none:
        return &ComponentColors::snackBarForeground;
    case FlushBarType::success:
        return &ComponentColors::toastSuccessForeground;
    }
    Q_UNREACHABLE();
}

} // namespace

QString flushbarIconName(std::optional<FlushBarType> type)
{
    switch (type.value_or(FlushBarType::success)) {
    case FlushBarType::error:
        return QStringLiteral("error_outline");
    case FlushBarType::warning:
        return QStringLiteral("warning_amber");
    case FlushBarType::info:
    case FlushBarType::none:
        return QStringLiteral("info");
    case FlushBarType::success:
        return QStringLiteral("check_circle_outline");
    }
    Q_UNREACHABLE();
}

FlushbarView::FlushbarView(const Toast& toast, QWidget* parent)
    : QWidget(parent), type_(toast.type), style_(toast.style),
      message_(new VLabel(toast.message, componentText().toastMessage, flushbarForeground(toast.type), this))
{
    message_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    const int pad = qRound(tokens::spaceLg);
    row->setContentsMargins(pad, qRound(tokens::spaceMd), pad, qRound(tokens::spaceMd));
    row->setSpacing(qRound(tokens::spaceMd));
    row->addWidget(new VIcon(flushbarIconName(type_), kIconSize, flushbarForeground(type_), this));
    // The stretch of 1 gives the message the width the icon leaves over.
    row->addWidget(message_, 1);
    setAccessibleName(toast.message);
    // Announced through the parent when there is one, otherwise through the view itself. Errors
    // and warnings are assertive; a toast without a type equals neither and stays polite.
    announce(parent ? parent : this, toast.message,
             type_ == FlushBarType::error || type_ == FlushBarType::warning ? Politeness::assertive : Politeness::polite);
}

void FlushbarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The theme is looked up at each paint rather than stored, so a repaint is enough to pick up
    // other colours.
    painter.setBrush(flushbarBackground(type_, appTheme(this)));
    // A radius of 0 draws plain square corners, so both styles share the one call below.
    const qreal radius = style_ == FlushbarStyle::floating ? kFloatingRadius : 0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace velmora
