// The status views: spinners, the wait view, the percentage ring, the empty-state panel, cards,
// tags and dividers.

#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_no_content.h"

#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

TEST(VLoader, IsTwentyAcrossUnlessSizedAndTurnsWhileShown)
{
    ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    auto* loader = window.add(new VLoader(2));
    auto* large = window.add(new VLoader(3, 40));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(loader->size(), QSize(20, 20));
    EXPECT_EQ(large->size(), QSize(40, 40));
    // The animation belongs to being shown: it runs once the window is up and must stop when the
    // loader is hidden.
    EXPECT_EQ(loader->cycle().state(), QAbstractAnimation::Running);
    EXPECT_EQ(loader->cycle().duration(), VLoader::kCycleMs);
    EXPECT_EQ(test::accessibleName(loader), "Chargement");
    loader->hide();
    EXPECT_EQ(loader->cycle().state(), QAbstractAnimation::Stopped) << "no work while hidden";
}

TEST(VFullscreenLoader, ShowsTheMessageAndTheWaitLineOnlyWithAMessage)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        ThemedWindow window(Brightness::dark, language);
        auto* dots = window.add(new VFullscreenLoader(VFullscreenLoaderOptions{}));
        auto* message = window.add(new VFullscreenLoader({.message = QStringLiteral("Creating your project")}));
        ASSERT_TRUE(window.showReady());
        // Without a message the labels are not created at all, so callers must expect null here
        // rather than a hidden label.
        EXPECT_EQ(dots->messageLabel(), nullptr);
        EXPECT_EQ(dots->waitLabel(), nullptr);
        EXPECT_EQ(message->messageLabel()->text(), "Creating your project");
        EXPECT_EQ(message->waitLabel()->text(), language == "fr" ? "Veuillez patienter" : "Please wait");
        EXPECT_EQ(message->messageLabel()->font().pixelSize(), 13);
        EXPECT_EQ(message->messageLabel()->font().weight(), QFont::Bold);
    }
}

TEST(VCircularProgressIndicator, ClampsThePercentAndDrawsTheArcFromTheTopClockwise)
{
    ThemedWindow window;
    const auto ring = [](qreal percent) {
        return new VCircularProgressIndicator({.radius = 40,
                                               .lineWidth = 8,
                                               .percent = percent,
                                               .progressColor = ThemeColor(&ColorScheme::primary),
                                               .backgroundColor = ThemeColor(&CustomColors::accent)});
    };
    auto* over = window.add(ring(1.4));
    auto* under = window.add(ring(-0.2));
    auto* quarter = window.add(ring(0.25));
    ASSERT_TRUE(window.showReady());
    const AppTheme& theme = window.theme->theme();
    // Values outside 0 to 1 are clamped when stored: 1.4 reads back as 1.0 and -0.2 as 0.0. The
    // pixels below then show a full ring and an empty one.
    EXPECT_EQ(over->percent(), 1.0);
    EXPECT_EQ(under->percent(), 0.0);
    EXPECT_EQ(over->size(), QSize(80, 80));

    // Points on the ring: just right of the top (where the arc starts), right (a quarter
    // clockwise), bottom, left.
    const QPoint top(48, 5), right(76, 40), bottom(40, 76), left(4, 40);
    // The widget is 80 across, centred on (40, 40), and an 8 wide line leaves the ring between 32
    // and 40 from the centre. These points lie about 36 out, in the middle of the line and clear
    // of its softened edges.
    for (const QPoint at : {top, right, bottom, left}) {
        EXPECT_EQ(ThemedWindow::pixel(over, at), theme.colors.primary);
        EXPECT_EQ(ThemedWindow::pixel(under, at), theme.custom.accent);
    }
    // (65, 15) is 45 degrees clockwise from the top, halfway along a quarter arc. The point on the
    // far right is not tested for this ring, because the arc ends exactly there. (15, 15) is the
    // mirror image and would be coloured if the arc ran the other way.
    EXPECT_EQ(ThemedWindow::pixel(quarter, QPoint(65, 15)), theme.colors.primary) << "between top and right";
    EXPECT_EQ(ThemedWindow::pixel(quarter, bottom), theme.custom.accent);
    EXPECT_EQ(ThemedWindow::pixel(quarter, QPoint(15, 15)), theme.custom.accent) << "not counter-clockwise";
}

TEST(VNoContent, FillsItsShareOfTheWindowAndShowsTheSingleActionBeforeTheList)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1000, 800));
    auto* single = new VElevatedButton(QStringLiteral("Start"), [] {});
    auto* first = new VElevatedButton(QStringLiteral("First"), [] {});
    auto* second = new VElevatedButton(QStringLiteral("Second"), [] {});
    auto* empty = window.add(new VNoContent({.title = QStringLiteral("No Tasks Available"),
                                             .subtitle = QStringLiteral("Nothing yet."),
                                             .action = single,
                                             .actions = {first, second}}));
    ASSERT_TRUE(window.showReady());
    // The panel takes nine tenths of the window's width, 900 of 1000 here and 1080 of 1200 after
    // the resize, and at least half of its height, 400 of 800.
    EXPECT_EQ(empty->panel()->width(), 900);
    EXPECT_GE(empty->panel()->height(), 400);
    EXPECT_LT(empty->titleLabel()->y(), empty->subtitleLabel()->y());
    EXPECT_LT(empty->subtitleLabel()->y(), single->y());
    // The single action comes before the list, and the list keeps the order it was given in.
    EXPECT_LT(single->y(), first->y());
    EXPECT_LT(first->y(), second->y());
    EXPECT_EQ(empty->titleLabel()->font().weight(), QFont::Bold);
    // Six pixels below the middle of the top edge lies above the title, so the sample meets the
    // panel's background and not text.
    EXPECT_EQ(ThemedWindow::pixel(empty->panel(), QPoint(empty->panel()->width() / 2, 6)),
              window.theme->theme().colors.surfaceContainer);

    window.resize(1200, 800);
    // Lets the layout catch up with the new window size before the width is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(empty->panel()->width(), 1080) << "it follows the window";
}

TEST(Cards, AlertTipTagAndDividerTakeTheirColours)
{
    ThemedWindow window(Brightness::dark);
    auto* alert = window.add(new VAlertCard(AlertType::error, QStringLiteral("Invalid email or password")));
    auto* tip = window.add(new VInfoCard(QStringLiteral("Add your research questions first.")));
    auto* tag = window.add(new VTag(QStringLiteral("Paid"), ThemeColor(&CustomColors::success)));
    auto* divider = window.add(new VDivider());
    auto* worded = window.add(new VDivider({.text = QStringLiteral("or")}));
    ASSERT_TRUE(window.showReady());
    const AppTheme& theme = window.theme->theme();

    // Sampled close to the right edge at mid-height, away from the message, so that the card's
    // fill is read rather than a letter.
    EXPECT_EQ(ThemedWindow::pixel(alert, QPoint(alert->width() - 6, alert->height() / 2)), theme.colors.onError);
    EXPECT_EQ(alert->messageLabel()->palette().color(QPalette::WindowText), theme.components.alertText);
    EXPECT_EQ(ThemedWindow::pixel(tip, QPoint(tip->width() - 20, 10 + 6)), theme.colors.surface);
    EXPECT_EQ(tip->textLabel()->palette().color(QPalette::WindowText), withOpacity(theme.colors.onSurface, 0.8));

    // The chip: the colour at alpha 30 over the window, compact around its label.
    const QColor fill = ThemedWindow::pixel(tag, QPoint(4, tag->height() / 2));
    QColor expectedFill = theme.custom.success;
    expectedFill.setAlpha(30);
    // Alpha 30 of 255 moves the window's surface colour about 12 percent of the way towards the
    // success colour. The check below allows 2 levels for rounding and compares only the green
    // channel.
    const QColor over = lerpColor(theme.colors.surface, QColor(theme.custom.success.rgb()), 30 / 255.0);
    EXPECT_NEAR(fill.green(), over.green(), 2);
    EXPECT_LT(tag->width(), 100);

    // One continuous line without text; a gap around the word with it.
    const int middle = divider->height() / 2;
    const QImage plain = divider->grab().toImage();
    // Both ends and the middle are sampled, so a line that stops short of an edge or breaks at the
    // centre fails.
    for (const int x : {0, divider->width() / 2, divider->width() - 1}) {
        EXPECT_EQ(plain.pixelColor(x, middle), theme.colors.outlineVariant) << x;
    }
    // Twelve pixels left of the centre falls in the gap beside the short word; a longer word would
    // need another offset.
    EXPECT_NE(ThemedWindow::pixel(worded, QPoint(worded->width() / 2 - 12, worded->height() / 2)),
              theme.colors.outlineVariant);
    EXPECT_EQ(worded->text(), "or");
}

} // namespace
} // namespace velmora
