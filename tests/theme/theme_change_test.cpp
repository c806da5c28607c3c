// A change of theme: every colour, the status colours included, moves over 200 ms while the window
// is shown; a hidden window changes at once.

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/widgets/v_label.h"

#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

TEST(ThemeChange, AVisibleToastAndTextChangeColourGraduallyOver200Milliseconds)
{
    ThemedWindow window(Brightness::light);
    auto* toast = window.add(new FlushbarView({.message = QStringLiteral("Saved"), .type = FlushBarType::warning}));
    auto* label = window.add(new VLabel(QStringLiteral("Status"), AppTheme::buildTextTheme().bodyMedium,
                                        ThemeColor(&CustomColors::info)));
    ASSERT_TRUE(window.showReady());
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark();
    // Four pixels in from the right and top edges, where the toast shows its plain background. The
    // check that follows proves it before any change of theme starts.
    const QPoint corner(toast->width() - 4, 4);
    ASSERT_EQ(ThemedWindow::pixel(toast, corner), light.custom.warning);

    ThemeController& theme = *window.theme;
    theme.setBrightness(Brightness::dark);
    QVariantAnimation& change = theme.transition();
    EXPECT_EQ(change.state(), QAbstractAnimation::Running);
    EXPECT_EQ(change.duration(), 200);
    // The brightness is the new one from the start, while the colours of theme() are still on
    // their way to it.
    EXPECT_EQ(theme.brightness(), Brightness::dark);

    // Stepped by hand through the change: a quarter, half, the end.
    change.pause();
    // Paused, the animation no longer follows the clock, so a slow machine cannot shift the
    // colours compared here. The expected values are a straight line in time: at 50 ms t is 0.25,
    // and the warning colour goes from (245, 158, 11) towards (217, 119, 6) and stands near (238,
    // 148, 10).
    for (const int ms : {50, 100, 200}) {
        change.setCurrentTime(ms);
        const qreal t = ms / 200.0;
        EXPECT_EQ(ThemedWindow::pixel(toast, corner), lerpColor(light.custom.warning, dark.custom.warning, t)) << ms;
        // The label and the window are read from their palettes and the toast from its painted
        // pixels, so both ways a colour reaches a view are covered.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), lerpColor(light.custom.info, dark.custom.info, t)) << ms;
        EXPECT_EQ(window.palette().color(QPalette::Window), lerpColor(light.colors.surface, dark.colors.surface, t)) << ms;
        EXPECT_EQ(theme.theme().colors.onError, lerpColor(light.colors.onError, dark.colors.onError, t)) << ms;
    }
    // At the end the dark surface must also be what the window paints, not just what its palette
    // holds.
    EXPECT_EQ(ThemedWindow::pixel(&window, {2, 2}), dark.colors.surface);
}

TEST(ThemeChange, AChangeDuringAChangeStartsFromTheColoursOnScreen)
{
    ThemedWindow window(Brightness::light);
    ASSERT_TRUE(window.showReady());
    ThemeController& theme = *window.theme;
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark();

    theme.setBrightness(Brightness::dark);
    // Paused after each setBrightness(), since a new change sets the animation running again.
    theme.transition().pause();
    theme.transition().setCurrentTime(100);
    const QColor halfway = lerpColor(light.colors.surface, dark.colors.surface, 0.5);
    ASSERT_EQ(theme.theme().colors.surface, halfway);

    theme.setBrightness(Brightness::light);
    theme.transition().pause();
    // Time 0 of the second change shows the colours it starts from. They have to be the mixed ones
    // left by the first, with the red of the surface about midway between 255 and 18.
    theme.transition().setCurrentTime(0);
    EXPECT_EQ(theme.theme().colors.surface, halfway) << "no jump back to dark first";
    theme.transition().setCurrentTime(200);
    EXPECT_EQ(theme.theme().colors.surface, light.colors.surface);
}

TEST(ThemeChange, AHiddenWindowChangesAtOnceAndTheSameBrightnessChangesNothing)
{
    ThemedWindow window(Brightness::light);
    int changes = 0;
    // Counts the signal, so the test can tell one change from none and from a series of steps.
    QObject::connect(window.theme, &ThemeController::changed, [&changes] { ++changes; });

    // The window was made light, so this asks for what is already in effect and must not signal.
    window.theme->setBrightness(Brightness::light);
    EXPECT_EQ(changes, 0);

    window.theme->setBrightness(Brightness::dark);
    // The window has not been shown, so no animation runs and the dark colours arrive with a
    // single signal.
    EXPECT_EQ(window.theme->transition().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window.palette().color(QPalette::Window), AppTheme::dark().colors.surface);
    // Looked up through the widget, as views do, and not through the controller.
    EXPECT_EQ(appTheme(&window).brightness(), Brightness::dark);
}

TEST(ThemeChange, ViewsOutsideAThemedWindowReadTheLightTheme)
{
    // It has no parent, so there is no themed window above it to find: of() gives null and
    // appTheme() falls back to the light theme.
    QWidget loose;
    EXPECT_EQ(ThemeController::of(&loose), nullptr);
    EXPECT_EQ(appTheme(&loose).colors.surface, AppTheme::light().colors.surface);
    // Dark, because in a light window the fallback and the window's own theme would give the same
    // surface and the test could not tell them apart.
    ThemedWindow window(Brightness::dark);
    auto* inside = window.add(new QWidget);
    EXPECT_EQ(ThemeController::of(inside), window.theme);
    EXPECT_EQ(appTheme(inside).colors.surface, AppTheme::dark().colors.surface);
}

} // namespace
} // namespace velmora
