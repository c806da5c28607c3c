#pragma once

#include <QFont>

namespace velmora {

// A text style: size in logical pixels, weight (100 to 900), and whether it is set in the brand
// family or in the platform's default font. Colour is not part of it: text takes the colour of
// where it is drawn.
struct TextStyle {
    enum class Family { brand, platform };

    qreal size = 14;
    int weight = 400;
    Family family = Family::platform;

    QFont font() const;

    TextStyle withWeight(int newWeight) const { return {size, newWeight, family}; }
    TextStyle withSize(qreal newSize) const { return {newSize, weight, family}; }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The fifteen Material 3 text styles. Six are the application's own, in the brand family; the
// others keep the Material 3 defaults in the platform's default font.
struct TextTheme {
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

} // namespace velmora
