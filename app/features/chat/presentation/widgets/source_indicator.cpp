/*
 * Works out where the circles of a source indicator stand, how large they are and what they hold,
 * without painting them. A count of one, several with pictures and several without each take their
 * own branch. Every branch adds to `avatars` and `fallbacks` in step, so an index means the same
 * circle in both.
 */
#include "features/chat/presentation/widgets/source_indicator.h"

#include <algorithm>

namespace velmora {
namespace {

// Less than the smallest circle's 16, so neighbours overlap.
constexpr qreal kStep = 10;
constexpr int kShownPictures = 3;

qreal circleSizeFor(int value)
{
    return value < 10 ? 16 : value < 100 ? 18 : 20;
}

} // namespace

qreal sourceCountFontSize(int count)
{
    return count < 10 ? 7 : count < 100 ? 6 : 5.5;
}

SourceAvatar numberedSourceAvatar(int number, qreal left)
{
    return {.left = left,
            .size = circleSizeFor(number),
            .text = QString::number(number),
            .fontSize = number < 10 ? 8 : number < 100 ? 6 : 5.5,
            .fill = number == 1 ? SourceAvatar::Fill::firstBadge : SourceAvatar::Fill::nearBlack};
}

SourceIndicatorLayout sourceIndicatorLayout(int count, const QStringList& imageUrls)
{
    SourceIndicatorLayout layout;
    if (count <= 0) {
        // The box stays a default QSizeF, which is invalid rather than 0 by 0.
        return layout;
    }
    if (count == 1) {
        SourceAvatar single = numberedSourceAvatar(1);
        if (!imageUrls.isEmpty()) {
            layout.avatars.push_back({.size = 16, .imageUrl = imageUrls.first()});
            layout.fallbacks.push_back(single);
        } else {
            layout.avatars.push_back(single);
            layout.fallbacks.push_back(std::nullopt);
        }
        layout.box = {16, 16};
        return layout;
    }
    if (!imageUrls.isEmpty()) {
        const int shown = std::min(kShownPictures, int(imageUrls.size()));
        // For 2 or 3 sources this is -1 or 0, which gives the smallest size and no overflow
        // circle.
        const int extra = count - kShownPictures;
        // The overflow number sets the size of the whole row: 15 sources leave "+12", so the
        // pictures are 18 across too.
        const qreal size = circleSizeFor(extra);
        for (int k = 0; k < shown; ++k) {
            layout.avatars.push_back({.left = k * kStep, .size = size, .imageUrl = imageUrls[k]});
            layout.fallbacks.push_back(numberedSourceAvatar(k + 1, k * kStep));
        }
        if (count > kShownPictures) {
            layout.avatars.push_back({.left = kShownPictures * kStep,
                                      .size = size,
                                      .text = QStringLiteral("+") + QString::number(extra),
                                      .fontSize = sourceCountFontSize(extra),
                                      .fill = SourceAvatar::Fill::nearBlack});
            layout.fallbacks.push_back(std::nullopt);
        }
        const int spots = count > kShownPictures ? kShownPictures + 1 : shown;
        // The width reaches the right edge of the last circle: 12 sources with three pictures make
        // 4 spots of size 16, so 4 * 10 + 16 - 10 = 46, the last circle's left of 30 plus 16.
        layout.box = {spots * kStep + size - kStep, size};
        return layout;
    }
    // Sized for the number after the "+", not for the count itself: 10 sources show "+9" and stay
    // at 16.
    const qreal size = circleSizeFor(count - 1);
    const bool small = size == 16;
    layout.avatars.push_back({.size = size, .text = QStringLiteral("1"), .fontSize = small ? 9.0 : 8.0});
    SourceAvatar second{.left = kStep, .size = size, .fill = SourceAvatar::Fill::nearBlack};
    if (count == 2) {
        second.text = QStringLiteral("2");
        second.fontSize = small ? 8 : 7;
    } else {
        second.text = QStringLiteral("+") + QString::number(count - 1);
        second.fontSize = sourceCountFontSize(count - 1);
    }
    layout.avatars.push_back(second);
    // Neither circle has a picture to fail, but the empty entries keep both lists the same length.
    layout.fallbacks = {std::nullopt, std::nullopt};
    layout.box = {size + kStep, size};
    return layout;
}

} // namespace velmora
