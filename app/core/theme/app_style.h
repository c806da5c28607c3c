#pragma once

#include <QProxyStyle>

namespace velmora {

// The application's widget style: Fusion, which draws every standard widget from the palette, with
// the shapes of the design where Fusion's differ (slim rounded scroll bars, rounded tool tips, a
// small password dot). It reads every colour from the palette, so a theme change, which only sets
// a new palette step by step, reaches the standard widgets too. (A style sheet could not: Qt fixes
// the palette of every widget a style sheet touches when it is polished.)
class AppStyle final : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    // Makes it the application's style, once.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace velmora
