/*
 * Builds the light and dark colour sets and blends one set into another. light() and dark() each
 * name their eight status colours and pass the half-filled set through withTints, which adds the
 * eighteen brand and neutral tints, so both sets end up with identical tints. lerp walks the table
 * from members() instead of naming the colours, so that table decides which colours take part in a
 * blend.
 */
#include "core/theme/custom_colors.h"

#include "core/theme/color_scheme.h"

namespace velmora {

namespace {

// Tones 95 to 10 of the seed's own palette and tones 98 to 10 of the neutral palette, made with
// the same generation as the colour roles (generated_schemes.cpp): TonalPalette.fromInt(seed) and
// SchemeTonalSpot's neutralPalette, read with tone(t).
CustomColors withTints(CustomColors set)
{
    // fromRgb ignores the alpha bits and gives an opaque colour, so the plain 0xRRGGBB values here
    // need no leading FF.
    set.brand95 = QColor::fromRgb(0xE7F2FF);
    set.brand90 = QColor::fromRgb(0xCDE5FF);
    set.brand80 = QColor::fromRgb(0x93CCFF);
    set.brand70 = QColor::fromRgb(0x5FB2F4);
    set.brand60 = QColor::fromRgb(0x3F97D7);
    set.brand50 = QColor::fromRgb(0x147DBB);
    set.brand40 = QColor::fromRgb(0x006398);
    set.brand30 = QColor::fromRgb(0x004B74);
    set.brand20 = QColor::fromRgb(0x003352);
    set.brand10 = QColor::fromRgb(0x001D32);
    set.neutral98 = QColor::fromRgb(0xF7F9FF);
    set.neutral95 = QColor::fromRgb(0xEEF1F6);
    set.neutral90 = QColor::fromRgb(0xE0E2E8);
    set.neutral80 = QColor::fromRgb(0xC4C7CC);
    set.neutral60 = QColor::fromRgb(0x8E9196);
    set.neutral40 = QColor::fromRgb(0x5B5F63);
    set.neutral20 = QColor::fromRgb(0x2D3135);
    set.neutral10 = QColor::fromRgb(0x181C20);
    return set;
}

} // namespace

const CustomColors& CustomColors::light()
{
    // Designated initialisers must keep the declaration order of the struct. The tints left out
    // here are invalid QColors until withTints fills them.
    static const CustomColors set = withTints({
        .success = QColor::fromRgb(0x059669),
        .warning = QColor::fromRgb(0xF59E0B),
        .info = QColor::fromRgb(0x0077B5),
        .accent = QColor::fromRgb(0xEAB336),
        // White on the green reads at 3.8:1 only: its darkest tone reads.
        .onSuccess = QColor::fromRgb(0x00110B),
        .onWarning = QColor::fromRgb(0x3D2500),
        .onInfo = QColor::fromRgb(0xFFFFFF),
        .onAccent = QColor::fromRgb(0x1A202C),
    });
    return set;
}

const CustomColors& CustomColors::dark()
{
    // Differs from the light set in warning, info, onWarning and onAccent; the other four status
    // colours are the same.
    static const CustomColors set = withTints({
        .success = QColor::fromRgb(0x059669),
        .warning = QColor::fromRgb(0xD97706),
        .info = QColor::fromRgb(0x2563EB),
        .accent = QColor::fromRgb(0xEAB336),
        .onSuccess = QColor::fromRgb(0x00110B),
        .onWarning = QColor::fromRgb(0x1F0F00),
        .onInfo = QColor::fromRgb(0xFFFFFF),
        .onAccent = QColor::fromRgb(0x000000),
    });
    return set;
}

const std::array<QColor CustomColors::*, 26>& CustomColors::members()
{
    // A new colour needs an entry here and a larger count, here and in the header. If the count
    // grows without an entry, the last element is a null member pointer, which lerp would then
    // follow.
    static constexpr std::array<QColor CustomColors::*, 26> kMembers{
        &CustomColors::success,   &CustomColors::warning,   &CustomColors::info,      &CustomColors::accent,
        &CustomColors::onSuccess, &CustomColors::onWarning, &CustomColors::onInfo,    &CustomColors::onAccent,
        &CustomColors::brand95,   &CustomColors::brand90,   &CustomColors::brand80,   &CustomColors::brand70,
        &CustomColors::brand60,   &CustomColors::brand50,   &CustomColors::brand40,   &CustomColors::brand30,
        &CustomColors::brand20,   &CustomColors::brand10,   &CustomColors::neutral98, &CustomColors::neutral95,
        &CustomColors::neutral90, &CustomColors::neutral80, &CustomColors::neutral60, &CustomColors::neutral40,
        &CustomColors::neutral20, &CustomColors::neutral10,
    };
    return kMembers;
}

CustomColors CustomColors::lerp(const CustomColors* other, qreal t) const
{
    if (other == nullptr) {
        return *this;
    }
    // Starts with invalid colours throughout; the loop leaves none behind because the table lists
    // every member.
    CustomColors mixed;
    for (const auto member : members()) {
        // t is handed on as it is, with no clamping in this method.
        mixed.*member = lerpColor(this->*member, other->*member, t);
    }
    return mixed;
}

} // namespace velmora
