/*
 * Draws four small display widgets: an error card, a tip card, a label chip and a divider. The two
 * cards leave their text to a child VLabel and paint only the surface behind it, while the chip
 * and the divider measure and draw their own text. For those two, sizeHint() and paintEvent() must
 * use the same font and the same gaps, or the text no longer fits. Theme colours are resolved
 * against appTheme(this) while painting, so a repaint picks up the current theme.
 */
#include "core/common/widgets/v_cards.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kCardRadius = 12;
constexpr qreal kAlertIconSize = 24;

// Empty strip above and below the tip card, inside the widget. The shadow's blur of 2 * 4 = 8 and
// its drop of 4 / 2 = 2 add up to the same 10, so a larger elevation calls for a larger margin.
constexpr qreal kTipMargin = 10;
constexpr qreal kTipElevation = 4;
constexpr qreal kTipIconSize = 30;
constexpr qreal kTipGap = 12;
constexpr qreal kTipText = 0.8;

// Alphas out of 255, so the fill is about 12 % opaque and the border about 20 %.
constexpr int kTagFillAlpha = 30;
constexpr int kTagBorderAlpha = 50;
constexpr qreal kTagRadius = 16;
constexpr QMarginsF kTagPadding{10, 4, 10, 4};

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

// The alert type has no effect on the card: its icon and colours are fixed.
VAlertCard::VAlertCard(AlertType, const QString& message, QWidget* parent)
    : QWidget(parent), message_(new VLabel(message, componentText().alertMessage, ThemeColor(&ComponentColors::alertText), this))
{
    message_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    const int h = qRound(tokens::spaceLg);
    const int v = qRound(tokens::spaceMd);
    row->setContentsMargins(h, v, h, v);
    row->setSpacing(h);
    row->addWidget(new VIcon(QStringLiteral("error_outline"), kAlertIconSize, ThemeColor(&ComponentColors::alertText), this));
    row->addWidget(message_, 1);
    setAccessibleName(message);
    setAccessibleRole(this, QAccessible::AlertMessage);
}

void VAlertCard::setMessage(const QString& message)
{
    message_->setText(message);
    setAccessibleName(message);
    // A hidden card stays silent here, because showEvent() announces the current message once it
    // appears.
    if (isVisible()) {
        announce(this, message, Politeness::assertive);
    }
}

void VAlertCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reads the accessible name, which the constructor and setMessage() keep equal to the message.
    announce(this, accessibleName(), Politeness::assertive);
}

void VAlertCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSurface(painter, QRectF(rect()), {.fill = ThemeColor(&ColorScheme::onError), .radius = kCardRadius},
                 appTheme(this));
}

VInfoCard::VInfoCard(const QString& text, QWidget* parent)
    : QWidget(parent),
      text_(new VLabel(text, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface).withOpacity(kTipText), this))
{
    text_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    const int pad = qRound(tokens::spaceLg);
    // paintEvent() insets the surface by kTipMargin at the top and bottom, so the layout adds the
    // same amount to keep the full padding inside the painted card.
    row->setContentsMargins(pad, qRound(kTipMargin) + pad, pad, qRound(kTipMargin) + pad);
    row->setSpacing(qRound(kTipGap));
    // Aligned to the top like the text, so the icon stays beside the first line when the tip
    // wraps.
    row->addWidget(new VIcon(QStringLiteral("light_mode"), kTipIconSize, ThemeColor(&ComponentColors::tipIcon), this), 0,
                   Qt::AlignTop);
    row->addWidget(text_, 1, Qt::AlignTop);
}

void VInfoCard::setText(const QString& text)
{
    text_->setText(text);
}

void VInfoCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Lifted by the elevation: a shadow dropped by half of it, fading out over twice its width. A
    // hairline edge too: on the dark surface the card's own colour is the page's.
    paintSurface(painter, QRectF(rect()).adjusted(0, kTipMargin, 0, -kTipMargin),
                 {.fill = ThemeColor(&ColorScheme::surface),
                  .border = ThemeColor(&ColorScheme::outlineVariant),
                  .radius = kCardRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow),
                                          .blur = 2 * kTipElevation,
                                          .offset = {0, kTipElevation / 2}}},
                 appTheme(this));
}

VTag::VTag(const QString& label, std::optional<ThemeColor> color, QWidget* parent)
    : QWidget(parent), label_(label), color_(color.value_or(ThemeColor(&ColorScheme::primary)))
{
    // Set on the widget so that sizeHint() and paintEvent() both work from font().
    setFont(componentText().tagLabel.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize VTag::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up so that a fraction is not cut off: a label 41.3 wide needs 41.3 + 10 + 10 = 61.3
    // and gets 62.
    return {qCeil(metrics.horizontalAdvance(label_) + kTagPadding.left() + kTagPadding.right()),
            qCeil(metrics.height() + kTagPadding.top() + kTagPadding.bottom())};
}

void VTag::paintEvent(QPaintEvent*)
{
    const QColor color = color_.resolve(appTheme(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is 1 wide and centred on its path, so the half-unit inset keeps it inside the
    // widget: at a width of 62 the path runs from 0.5 to 61.5 and the stroke fills 0 to 62.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(color, kTagBorderAlpha), 1));
    painter.setBrush(withAlpha(color, kTagFillAlpha));
    // Qt limits the radius to half the side, so a chip lower than 32 gets fully round ends.
    painter.drawRoundedRect(chip, kTagRadius, kTagRadius);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(QRectF(rect()).marginsRemoved(kTagPadding), Qt::AlignCenter, label_);
}

VDivider::VDivider(VDividerOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options))
{
    setFont(textTheme().bodyMedium.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A bare line is decoration; one with words ("or") is read as a separator saying them.
    AccessibleTraits& traits = AccessibleTraits::of(this);
    traits.setRole(QAccessible::Separator);
    // Evaluated when the name is asked for, so it follows setText(); hidden is a stored value,
    // which setText() has to update itself.
    traits.name = [this] { return options_.text; };
    traits.hidden = options_.text.isEmpty();
}

void VDivider::setText(const QString& text)
{
    options_.text = text;
    AccessibleTraits::of(this).hidden = text.isEmpty();
    updateGeometry();
    update();
}

QSize VDivider::sizeHint() const
{
    const int lineBox = options_.height.value_or(kDefaultHeight);
    const int textHeight = options_.text.isEmpty() ? 0 : qCeil(QFontMetricsF(font()).height());
    // With the fixed vertical policy this height is what a layout gives the divider: a line box of
    // 16 and a text height of 19.2 make 20.
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(options_.text) + 2 * kTextGap), qMax(lineBox, textHeight)};
}

void VDivider::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor color = options_.color ? options_.color->resolve(theme) : theme.colors.outlineVariant;
    QPainter painter(this);
    const qreal middle = height() / 2.0;
    if (options_.text.isEmpty()) {
        painter.fillRect(QRectF(0, middle - 0.5, width(), 1), color);
        return;
    }
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(options_.text);
    // What remains after the text and a gap on each side is split in two: at a width of 300 with
    // text of 20, (300 - 20 - 16) / 2 = 132, so the lines cover 0 to 132 and 168 to 300 and the
    // text starts at 140. Text too wide for the widget gives 0 instead of a negative length.
    const qreal lineWidth = qMax(0.0, (width() - textWidth - 2 * kTextGap) / 2);
    painter.fillRect(QRectF(0, middle - 0.5, lineWidth, 1), color);
    painter.fillRect(QRectF(width() - lineWidth, middle - 0.5, lineWidth, 1), color);
    painter.setPen(options_.textColor ? options_.textColor->resolve(theme) : palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The extra unit of width keeps rounding from clipping the text at its measured width.
    painter.drawText(QRectF(lineWidth + kTextGap, 0, textWidth + 1, height()),
                     Qt::AlignCenter, options_.text);
}

} // namespace velmora
