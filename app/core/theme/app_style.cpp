/*
 * Overrides a few metrics, hints and drawing steps of Fusion and hands every other request on to
 * it. install() puts one instance into the application, and widgets then call the overrides. For
 * scroll bars, subControlRect() is the single source of geometry: drawComplexControl() paints the
 * slider from it, and Qt's hit testing asks it as well, so the two must keep agreeing. Painting
 * takes its colours from the palette in the style option and holds no colour state here.
 */
#include "core/theme/app_style.h"

#include "core/theme/theme_color.h"
#include "core/theme/tokens.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace velmora {

namespace {

// With the 2 px margin on both sides, a 10 px bar shows a slider 6 px thick.
constexpr int kScrollBarExtent = 10;
constexpr int kScrollBarMargin = 2;
constexpr int kSliderMinimum = 32;
constexpr qreal kSliderOpacity = 0.35;
constexpr qreal kSliderHoverOpacity = 0.6;
constexpr int kToolTipPadding = 6;
constexpr char16_t kPasswordDot = u'\u2022';

} // namespace

// The proxy style takes ownership of the Fusion instance.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::install()
{
    // A repeated call finds the style already in place and leaves it, since setting a style makes
    // Qt polish the widgets again. The application owns the new instance.
    if (qobject_cast<AppStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new AppStyle);
    }
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kSliderMinimum;
    case PM_ToolTipLabelFrameWidth:
        return kToolTipPadding;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter:
        return kPasswordDot;
    case SH_ToolTipLabel_Opacity:
        return 255;
    // Zero keeps scroll bars permanently visible with their own space, instead of overlays that
    // fade out.
    case SH_ScrollBar_Transient:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                               const QWidget* widget) const
{
    // The cast gives null for an option of another type, so the check below must come before any
    // use of bar.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    // No arrow buttons: the groove is the whole bar and the slider moves along it.
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect whole = bar->rect;
    const int length = horizontal ? whole.width() : whole.height();
    const int range = bar->maximum - bar->minimum;
    // The slider takes the page's share of the whole content: a 200 px bar with range 300 and page
    // step 100 gives 200 * 100 / 400 = 50 px. The product is formed in 64 bits so that large
    // documents don't overflow an int. With nothing to scroll, the slider fills the bar and the
    // division is skipped.
    int sliderLength = range > 0 ? int(qint64(length) * bar->pageStep / (range + bar->pageStep)) : length;
    // The inner qMin keeps the lower bound from passing the upper one: a 20 px bar uses 20 as its
    // minimum, not 32.
    sliderLength = qBound(qMin(kSliderMinimum, length), sliderLength, length);
    // Only the length the slider leaves free is available for travel. In the example above that is
    // 150 px, so position 150 of 300 starts the slider at 75. It then covers 75 to 125, with the
    // page areas at 0 to 75 and 125 to 200. upsideDown mirrors the start.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - sliderLength,
                                              bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
        // Empty rectangles leave the arrow buttons with no area to draw or click.
        return {};
    case SC_ScrollBarGroove:
        return whole;
    case SC_ScrollBarSlider:
        return horizontal ? QRect(whole.x() + start, whole.y(), sliderLength, whole.height())
                          : QRect(whole.x(), whole.y() + start, whole.width(), sliderLength);
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(whole.x(), whole.y(), start, whole.height())
                          : QRect(whole.x(), whole.y(), whole.width(), start);
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(whole.x() + start + sliderLength, whole.y(), length - start - sliderLength, whole.height())
                          : QRect(whole.x(), whole.y() + start + sliderLength, whole.width(), length - start - sliderLength);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A rounded slider in the text colour, faint until the pointer is on it; no groove.
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget)
                             .adjusted(kScrollBarMargin, kScrollBarMargin, -kScrollBarMargin, -kScrollBarMargin);
    // The margins above shrink only what is painted; the area that reacts to the pointer keeps the
    // bar's full thickness.
    const bool hovered = bar->activeSubControls & SC_ScrollBarSlider;
    const QColor color =
        withOpacity(bar->palette.color(QPalette::WindowText), hovered ? kSliderHoverOpacity : kSliderOpacity);
    // Half the shorter side turns the ends into semicircles: 3 px for a slider 6 px thick.
    const qreal radius = qMin(slider.width(), slider.height()) / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRoundedRect(QRectF(slider), radius, radius);
    painter->restore();
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // Only the tool tip's background panel is replaced, filled from the palette's ToolTipBase and
    // drawn without a frame line.
    if (element == PE_PanelTipLabel) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.brush(QPalette::ToolTipBase));
        painter->drawRoundedRect(QRectF(option->rect), tokens::spaceXs, tokens::spaceXs);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace velmora
