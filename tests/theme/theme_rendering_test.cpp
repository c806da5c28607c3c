// What the theme draws: the fonts of the text styles, icons, and the token colours on rendered
// views.

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/app_icons.h"

#include "themed_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

TEST(Fonts, EveryTextIsSetInFamiljenGroteskTheStandardControlsToo)
{
    ThemedWindow window;
    const TextTheme text = AppTheme::buildTextTheme();
    auto* body = window.add(new VLabel(QStringLiteral("Réessayer"), text.bodyMedium));
    auto* title = window.add(new VLabel(QStringLiteral("Réessayer"), text.titleMedium));
    auto* label = window.add(new VLabel(QStringLiteral("Réessayer"), text.labelMedium));
    // A control no style is set on takes the application's font.
    auto* field = window.add(new QLineEdit(QStringLiteral("ada@example.org")));
    ASSERT_TRUE(window.showReady());

    // QFontInfo describes the font the system really uses, while QFont holds what was asked for.
    // If the family were not loaded, QFont would still carry its name and the substitute would
    // show up here.
    const QFontInfo bodyFont(body->font());
    EXPECT_EQ(bodyFont.family(), "Familjen Grotesk");
    // The size of bodyMedium, which has to be taken as pixels and not as points.
    EXPECT_EQ(bodyFont.pixelSize(), 16);
    EXPECT_TRUE(bodyFont.exactMatch());
    // The type is spelled out because the widgets have different classes, and a plain braced list
    // would not deduce one.
    for (const QWidget* widget : std::initializer_list<const QWidget*>{title, label, field}) {
        EXPECT_EQ(QFontInfo(widget->font()).family(), "Familjen Grotesk") << widget->metaObject()->className();
    }
    // The four weights are there, not made up from the regular one.
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Familjen Grotesk")).size(), 8);
}

TEST(Icons, AKnownNameDrawsItsGlyphInTheColourAndAnUnknownOneDrawsNothing)
{
    // Returns how many fully opaque pixels have the given colour and how many have another. Pixels
    // on a smoothed edge are partly transparent and are counted in neither.
    const auto inked = [](const QIcon& drawn, const QColor& color) {
        const QImage image = drawn.pixmap(QSize(32, 32)).toImage();
        int matching = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    (pixel.rgb() == color.rgb() ? matching : other) += 1;
                }
            }
        }
        return std::pair{matching, other};
    };
    const QColor red(0xFF3A33);
    // The first count is kept in `eye` and serves as the measure for the filled icon below.
    const auto [eye, elsewhere] = inked(icon(QStringLiteral("visibility"), 32, red), red);
    EXPECT_GT(eye, 50) << "the eye is drawn";
    EXPECT_EQ(elsewhere, 0) << "only in the colour asked";
    // Name, size and colour are the same as before, so the style alone accounts for the extra
    // pixels.
    EXPECT_GT(inked(icon(QStringLiteral("visibility"), 32, red, IconStyle::filled), red).first, eye)
        << "the filled eye has more ink than the outlined one";

    EXPECT_TRUE(hasIcon(QStringLiteral("wifi_off")));
    EXPECT_FALSE(hasIcon(QStringLiteral("no_such_icon")));
    const auto [unknown, unknownElsewhere] = inked(icon(QStringLiteral("no_such_icon"), 32, red), red);
    // Both counts are added, so an opaque pixel in any colour at all fails the test.
    EXPECT_EQ(unknown + unknownElsewhere, 0) << "never the letters of the name";
}

TEST(TokenColours, AButtonAndAToastAreDrawnInTheirTokens)
{
    // Each brightness gets a window of its own, so nothing is left over from the first round and
    // no change of theme is animated.
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemedWindow window(brightness);
        auto* button = window.add(new VElevatedButton(QStringLiteral("Sign in"), [] {}));
        auto* toast = window.add(new FlushbarView({.message = QStringLiteral("Saved"), .type = FlushBarType::warning}));
        auto* error = window.add(new FlushbarView({.message = QStringLiteral("Failed"), .type = FlushBarType::error}));
        ASSERT_TRUE(window.showReady());
        // A reference into the window's controller, used while the window of this round is alive.
        // The expected colours come from the theme in effect, so the same checks serve both
        // rounds.
        const AppTheme& theme = window.theme->theme();

        // Inside the pill, clear of its label and away from the pointer.
        EXPECT_EQ(ThemedWindow::pixel(button, {30, button->height() / 2}), theme.colors.primary);
        // The same corner as for the error toast, away from the text. The two take their colours
        // from different sets: a warning from the custom colours, an error from the colour scheme.
        EXPECT_EQ(ThemedWindow::pixel(toast, {toast->width() - 4, 4}), theme.custom.warning);
        EXPECT_EQ(ThemedWindow::pixel(error, {error->width() - 4, 4}), theme.colors.error);
        // Near the top left corner, where the window's own background shows beside the views.
        EXPECT_EQ(ThemedWindow::pixel(&window, {2, 2}), theme.colors.surface);
    }
}

} // namespace
} // namespace velmora
