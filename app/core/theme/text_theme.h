#pragma once

#include <QFont>

namespace velmora {

// A text style: size in logical pixels and weight (100 to 900), set in the brand family as every
// text is. Colour is not part of it: text takes the colour of where it is drawn.
struct TextStyle {
    qreal size = 14;
    int weight = 400;

    QFont font() const;

    TextStyle withWeight(int newWeight) const { return {size, newWeight}; }
    TextStyle withSize(qreal newSize) const { return {newSize, weight}; }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The fifteen Material 3 text styles, all in the brand family. Six have the application's own
// sizes; the others keep the Material 3 defaults.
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

// The styles the shared views set their texts in, each a style of the text theme as the view's
// look asks for it.
struct ComponentTextStyles {
    TextStyle buttonLabel;   // primary buttons and strong text buttons: label large, semi-bold
    TextStyle textButton;    // text buttons: label large
    TextStyle fieldInput;    // typed text: body large
    TextStyle fieldLabel;    // a field's label: body medium at 12
    TextStyle fieldError;    // the error under a field: body small
    TextStyle waitMessage;   // the wait view's message: body medium, bold, at 13
    TextStyle retryTitle;    // the retry view's title: title medium, semi-bold
    TextStyle emptyTitle;    // the empty-state title: body medium, bold
    TextStyle alertMessage;  // the alert card's message: body large, semi-bold
    TextStyle tagLabel;      // a chip's label: label large at 12, bold
    TextStyle toastMessage;  // a toast's message: body medium at 14
};

// The text theme and the component styles, made once.
const TextTheme& textTheme();
const ComponentTextStyles& componentText();

} // namespace velmora
