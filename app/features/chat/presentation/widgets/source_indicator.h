#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// One circle of a source chip's indicator, at `left` in a box as high as the tallest circle.
struct SourceAvatar {
    enum class Fill { firstBadge, nearBlack };

    qreal left = 0;
    qreal size = 16;
    // The picture it shows when it loads; none: the number alone.
    std::optional<QString> imageUrl;
    // What stands in it without a picture (its number, or "+" and how many more).
    QString text;
    qreal fontSize = 8;
    Fill fill = Fill::firstBadge;
};

struct SourceIndicatorLayout {
    QSizeF box;
    std::vector<SourceAvatar> avatars;
    // For each circle with a picture, the avatar drawn when its picture fails (same order as avatars;
    // none for a circle without picture).
    std::vector<std::optional<SourceAvatar>> fallbacks;
};

// The font size of an overflow count: 7 below 10, 6 below 100, else 5.5.
qreal sourceCountFontSize(int count);

// The numbered avatar m: 16 (m < 10), 18 (m < 100) or 20 across, the first badge colour for 1 and
// near-black otherwise, its number at 8, 6 or 5.5.
SourceAvatar numberedSourceAvatar(int number, qreal left = 0);

// The circles a chip shows for `count` sources (or papers) with the image addresses gathered from
// them: one circle for one, overlapping pictures and "+n" for several with pictures, and the
// numbered pair for several without.
SourceIndicatorLayout sourceIndicatorLayout(int count, const QStringList& imageUrls);

} // namespace velmora
