// Buttons with real clicks and keys: actions, disabled and loading buttons, icons, focus and the
// underlined link.

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_underlined_text.h"
#include "core/theme/contrast.h"

#include "themed_window.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// One counter is shared by every way of pressing, so its running total shows which step went
// wrong: 1 after the click, 2 after Space, 4 after Return and Enter.
TEST(VElevatedButton, RunsItsActionOnAClickAndOnTheKeyboard)
{
    ThemedWindow window;
    int pressed = 0;
    auto* button = window.add(new VElevatedButton(QStringLiteral("Sign in"), [&pressed] { ++pressed; }));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(button->height(), VElevatedButton::kHeight);
    // The expected width follows the window's own, less a fixed 48, so a change in the space
    // around the window's content breaks this check as much as a change in the button does.
    EXPECT_EQ(button->width(), window.width() - 48) << "the full width it is given";

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(pressed, 2);
    // Return and the keypad's Enter are different keys in Qt, so both are pressed before the count
    // is read. A total of 3 means that one of them was ignored, without telling which.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_EQ(pressed, 4);
    EXPECT_EQ(test::accessibleName(button), "Sign in");
}

// The same inputs as for a button, then Return with Ctrl held, which must leave the total at 4.
// The area therefore has to look at the modifiers and not just at the key.
TEST(VTapArea, RunsItsActionOnAClickSpaceAndEnterButNotOnAModifiedEnter)
{
    ThemedWindow window;
    int pressed = 0;
    auto* area = window.add(new VTapArea([&pressed] { ++pressed; }));
    // The area is built with an action and no content, so it is given a size for the click to land
    // in. QTest clicks the centre when no position is passed.
    area->setMinimumSize(120, 40);
    ASSERT_TRUE(window.showReady());

    QTest::mouseClick(area, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    area->setFocus(Qt::TabFocusReason);
    QTest::keyClick(area, Qt::Key_Space);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClick(area, Qt::Key_Enter);
    EXPECT_EQ(pressed, 4);
    QTest::keyClick(area, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed, 4);
}

// Covers the two ways a button ends up disabled, a null action and the loading state, and then
// brings each back. The counter stays at 0 while both are off, then goes to 1 and to 11.
TEST(VElevatedButton, DisabledAndLoadingButtonsIgnoreClicksAndKeys)
{
    ThemedWindow window;
    int pressed = 0;
    auto* disabled = window.add(new VElevatedButton(QStringLiteral("Continue"), nullptr));
    auto* loading = window.add(new VElevatedButton(QStringLiteral("Save"), [&pressed] { ++pressed; }));
    ASSERT_TRUE(window.showReady());
    loading->setLoading(true);

    for (VElevatedButton* button : {disabled, loading}) {
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        // The loading button has an action and still has to report itself as disabled to Qt, so
        // loading is more than a different look.
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(test::accessibleName(loading), "Save") << "a loading button still says what it does";

    loading->setLoading(false);
    QTest::mouseClick(loading, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    // This action adds 10 rather than 1, so the final 11 proves which one ran: 1 from the button
    // that was loading and 10 from this one.
    disabled->setOnPressed([&pressed] { pressed += 10; });
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_EQ(pressed, 11);
}

// Colours are read from the drawn pixels. Two of the four buttons are disabled, one of them with
// its own background, and both must come out in the same grey.
TEST(VElevatedButton, ADisabledButtonIsGreyedOutWhateverItsColourAndALoadingOneKeepsItAtHalf)
{
    ThemedWindow window;
    auto* enabled = window.add(new VElevatedButton(QStringLiteral("A"), [] {}));
    auto* disabled = window.add(new VElevatedButton(QStringLiteral("B"), nullptr));
    auto* success = window.add(new VElevatedButton(QStringLiteral("C"), nullptr,
                                                   {.backgroundColor = ThemeColor(&CustomColors::success)}));
    auto* loading = window.add(new VElevatedButton(QStringLiteral("D"), [] {}));
    loading->setLoading(true);
    ASSERT_TRUE(window.showReady());
    const AppTheme& theme = window.theme->theme();
    // The labels are single letters in the middle of a wide button, so a point 30 from the left
    // edge at half height falls on the fill and not on the text.
    const QPoint inside(30, VElevatedButton::kHeight / 2);
    // Blending rounds each channel to a whole number, so a difference of 1 is accepted. The
    // enabled button is compared exactly, because its fill is a plain theme colour.
    const auto expectNear = [](const QColor& actual, const QColor& expected, const char* what) {
        EXPECT_NEAR(actual.red(), expected.red(), 1) << what;
        EXPECT_NEAR(actual.green(), expected.green(), 1) << what;
        EXPECT_NEAR(actual.blue(), expected.blue(), 1) << what;
    };
    EXPECT_EQ(ThemedWindow::pixel(enabled, inside), theme.colors.primary);
    // The theme's onSurface colour at 12% laid over the surface. For black on white, each channel
    // would be 255 x 0.88, about 224.
    const QColor grey = over(withOpacity(theme.colors.onSurface, 0.12), theme.colors.surface);
    expectNear(ThemedWindow::pixel(disabled, inside), grey, "disabled");
    expectNear(ThemedWindow::pixel(success, inside), grey, "disabled in another colour");
    // Halfway between surface and primary is what primary at half strength looks like on that
    // surface: channels of 255 and 55 would meet at 155.
    expectNear(ThemedWindow::pixel(loading, inside), lerpColor(theme.colors.surface, theme.colors.primary, 0.5), "loading");
}

// Two measurements fix the layout: the gap between label and icon, and equal space on both sides
// of the pair. Either one alone would still pass with the pair shifted or spread apart.
TEST(VElevatedButton, AnIconAtTheEndFollowsTheLabel10AwayThePairCentred)
{
    ThemedWindow window;
    auto* end = window.add(new VElevatedButton(QStringLiteral("Continue"), [] {},
                                               {.icon = QStringLiteral("arrow_forward"),
                                                .iconPosition = VElevatedButtonIconPosition::end}));
    // No icon position is given here, so this button also checks that the icon comes before the
    // label by default.
    auto* start = window.add(new VElevatedButton(QStringLiteral("Continue"), [] {}, {.icon = QStringLiteral("add")}));
    auto* plain = window.add(new VElevatedButton(QStringLiteral("Continue"), [] {}));
    ASSERT_TRUE(window.showReady());

    EXPECT_DOUBLE_EQ(end->iconRect().left() - end->labelRect().right(), VElevatedButton::kIconGap);
    // The space left of the label must equal the space right of the icon. In a button 300 wide
    // with a pair 100 wide, both would be 100.
    EXPECT_NEAR(end->labelRect().left(), end->width() - end->iconRect().right(), 0.01) << "centred";
    EXPECT_DOUBLE_EQ(start->labelRect().left() - start->iconRect().right(), VElevatedButton::kIconGap);
    // Without an icon no room may be kept for one, so the label alone sits in the middle.
    EXPECT_TRUE(plain->iconRect().isEmpty());
    EXPECT_NEAR(plain->labelRect().center().x(), plain->width() / 2.0, 0.01);
}

// Compares pictures of the same button: one before any input, one focused by a click and one
// focused by Tab.
TEST(VElevatedButton, KeyboardFocusShowsARingAndAClickDoesNot)
{
    ThemedWindow window;
    auto* before = window.add(new VTextButton(QStringLiteral("Before"), [] {}));
    auto* button = window.add(new VElevatedButton(QStringLiteral("Sign in"), [] {}));
    ASSERT_TRUE(window.showReady());
    const QImage idle = button->grab().toImage();

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->hasFocus());
    // The click leaves the pointer over the button. It is moved to the window's corner so that a
    // hover effect cannot make the two pictures differ.
    QTest::mouseMove(&window, QPoint(1, 1));
    EXPECT_EQ(button->grab().toImage(), idle) << "focus from a click shows no ring";

    // The focus goes back to the first control, and a real Tab press then brings it to the button,
    // so the ring is tested along the route a person takes.
    before->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // The ring: the label's colour, 3 inside the pill's edge.
    EXPECT_EQ(focused.pixelColor(30, 4), window.theme->theme().components.elevatedButtonForeground);
    // The same point in the first picture has the plain fill colour, so the check above cannot
    // pass on a button that always looks like that.
    EXPECT_EQ(idle.pixelColor(30, 4), window.theme->theme().colors.primary);
}

// Focus moved by code (a sheet giving it back, a step opening) shows the ring only when the last
// input was a key: after a click it would ring a control the person never reached by keyboard.
TEST(VElevatedButton, FocusMovedByCodeShowsARingOnlyAfterAKey)
{
    ThemedWindow window;
    auto* other = window.add(new VTextButton(QStringLiteral("Other"), [] {}));
    auto* button = window.add(new VElevatedButton(QStringLiteral("Sign in"), [] {}));
    ASSERT_TRUE(window.showReady());
    const QImage idle = button->grab().toImage();
    // The focus is parked on the other control first, because giving it to a widget that already
    // has it changes nothing. OtherFocusReason names neither mouse nor keyboard, which leaves the
    // decision to the last real input.
    const auto focusByCode = [&] {
        other->setFocus(Qt::MouseFocusReason);
        button->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(button->hasFocus());
        return button->grab().toImage();
    };

    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_FALSE(KeyboardFocus::lastInputWasKeyboard());
    EXPECT_EQ(focusByCode(), idle) << "after a click";

    // Shift alone types nothing and moves no focus, so the only thing that changes between the two
    // runs is the kind of the last input.
    QTest::keyClick(other, Qt::Key_Shift);
    EXPECT_TRUE(KeyboardFocus::lastInputWasKeyboard());
    EXPECT_EQ(focusByCode().pixelColor(30, 4), window.theme->theme().components.elevatedButtonForeground) << "after a key";
}

TEST(VTextButton, RunsItsActionAndNeverShowsAHoverTint)
{
    ThemedWindow window;
    int pressed = 0;
    auto* button = window.add(new VTextButton(QStringLiteral("Forgot password?"), [&pressed] { ++pressed; },
                                              {.style = {.foregroundColor = ThemeColor(&ColorScheme::error)}}));
    auto* disabled = window.add(new VTextButton(QStringLiteral("Later"), nullptr));
    ASSERT_TRUE(window.showReady());
    QTest::mouseMove(&window, QPoint(1, 1));
    const QImage away = button->grab().toImage();
    // Checking underMouse after this move matters: if the pointer had not arrived, two equal
    // pictures would prove nothing about hovering.
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(button->underMouse());
    EXPECT_EQ(button->grab().toImage(), away);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(disabled->isEnabled());
}

// The line is the narrower of two widths, the text's own and 15 for each character, and it is
// centred under the text.
TEST(VUnderlinedText, ATapRunsItsActionAndTheLineIsAsWideAsTheTextOr15PerUnit)
{
    ThemedWindow window;
    int taps = 0;
    const TextStyle style = AppTheme::buildTextTheme().bodyMedium;
    auto* link = window.add(new VUnderlinedText(QStringLiteral("Forgot password?"), [&taps] { ++taps; }, {.text = style}));
    auto* wide = window.add(new VUnderlinedText(QStringLiteral("WW"), [&taps] { ++taps; },
                                                {.text = style.withSize(60)}));
    ASSERT_TRUE(window.showReady());

    QTest::mouseClick(link, Qt::LeftButton);
    link->setFocus(Qt::TabFocusReason);
    QTest::keyClick(link, Qt::Key_Return);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(test::accessibleName(link), "Forgot password?");

    // 16 units give a bar of 240, wider than the text: the line is the text's width.
    const qreal linkText = QFontMetricsF(link->font()).horizontalAdvance(link->text());
    EXPECT_DOUBLE_EQ(link->underline().width(), linkText);
    // The line is 1 high and ends at the widget's bottom edge, which is why its colour is read
    // further down at height - 1.
    EXPECT_DOUBLE_EQ(link->underline().bottom(), link->height());
    EXPECT_DOUBLE_EQ(link->underline().height(), 1);
    // Two wide letters at 60 are wider than a 30 bar: the bar, centred.
    const qreal wideText = QFontMetricsF(wide->font()).horizontalAdvance(wide->text());
    // Stops the test if the font makes the two letters narrower than 30, since the line would then
    // follow the text and the next checks would not apply.
    ASSERT_GT(wideText, 30);
    EXPECT_DOUBLE_EQ(wide->underline().width(), 30);
    EXPECT_DOUBLE_EQ(wide->underline().center().x(), wideText / 2);
    EXPECT_EQ(ThemedWindow::pixel(wide, QPoint(qRound(wideText / 2), wide->height() - 1)),
              window.theme->theme().colors.primary);
}

TEST(VIconButton, IsNamedAndReachedByTheKeyboard)
{
    ThemedWindow window;
    int pressed = 0;
    auto* close = window.add(new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface),
                                             QStringLiteral("Close")));
    QObject::connect(close, &QAbstractButton::clicked, [&pressed] { ++pressed; });
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(test::accessibleName(close), "Close");
    // Unlike the elevated button, which fills the width it is given, this one must stay a fixed
    // square.
    EXPECT_EQ(close->size(), QSize(36, 36));
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace velmora
