#include "core/theme/readable_tone.h"

#include "core/theme/contrast.h"

namespace velmora {

QColor readableTone(const QColor& hue, const QColor& background, qreal ratio)
{
    const QColor base = hue.toHsl();
    const bool darken = background.lightnessF() >= 0.5;
    QColor tone = hue;
    // Lightness in small steps towards black or white; the last step is black or white itself.
    for (int step = 0; step <= 50 && contrastRatio(tone, background) < ratio; ++step) {
        const qreal lightness = base.lightnessF();
        const qreal moved = darken ? lightness * (1.0 - step / 50.0) : lightness + (1.0 - lightness) * step / 50.0;
        tone = QColor::fromHslF(base.hslHueF(), base.hslSaturationF(), moved);
    }
    return tone;
}

} // namespace velmora
