#pragma once

#include <QColor>

#include <array>

namespace velmora {

// The status colours the Material colour scheme lacks, in a light and a dark set, carried by every
// theme. The twenty-six members stand in this order; the eight status colours first, then the
// brand and neutral tints (tones of the seed's palettes, the same in both sets).
struct CustomColors {
    QColor success;
    QColor warning;
    QColor info;
    QColor accent;
    QColor onSuccess;
    QColor onWarning;
    QColor onInfo;
    QColor onAccent;
    QColor brand95;
    QColor brand90;
    QColor brand80;
    QColor brand70;
    QColor brand60;
    QColor brand50;
    QColor brand40;
    QColor brand30;
    QColor brand20;
    QColor brand10;
    QColor neutral98;
    QColor neutral95;
    QColor neutral90;
    QColor neutral80;
    QColor neutral60;
    QColor neutral40;
    QColor neutral20;
    QColor neutral10;

    // Process-wide sets, made on first use.
    static const CustomColors& light();
    static const CustomColors& dark();

    // Every member moved channel-wise from this set (t = 0) to `other` (t = 1). Without another set
    // (none given) this set is returned unchanged.
    CustomColors lerp(const CustomColors* other, qreal t) const;

    // The members in their order.
    static const std::array<QColor CustomColors::*, 26>& members();
};

} // namespace velmora
