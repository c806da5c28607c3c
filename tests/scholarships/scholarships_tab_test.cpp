// The scholarships tab, clicked and typed at as a person would: which face shows for which person,
// the switch after a subscription, both languages, the way to the subscription and the ways to the
// tab, and a bell that moves on its own ticker and repaints nothing but itself.

#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/layout/v_sidenav.h"
#include "core/common/models/user_model.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/responsive/responsive_scroll.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/home_bottom_navigation.h"
#include "features/scholarship/presentation/pages/scholarships_page.h"
#include "features/scholarship/presentation/widgets/ringing_bell.h"

#include "async.h"
#include "running_app.h"
#include "scholarships_tab_bed.h"
#include "themed_window.h"

#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace velmora {
namespace {

using test::await;

// What the invitation says, in the order it says it.
QStringList invitationTexts(const ScholarshipsPage& page)
{
    // The title is found by object name, the other lines by type. Their order is that of
    // findChildren, which walks the child tree rather than positions on the screen, so adding the
    // texts to the invitation in another order changes this list.
    QStringList texts{page.invitation()->findChild<VLabel*>(QStringLiteral("title"))->text()};
    for (const VClampedText* text : page.invitation()->findChildren<VClampedText*>()) {
        texts << text->text();
    }
    texts << page.getStartedButton()->text();
    return texts;
}

class ScholarshipsTab : public ::testing::Test {
protected:
    // The language has a default so that tests can use this fixture directly, while a derived
    // fixture passes another one.
    explicit ScholarshipsTab(const QString& language = QStringLiteral("en")) : window(Brightness::light, language)
    {
        // With no margins the page is as wide as the window, which the width sums in
        // TheInvitationFitsWithoutScrolling rely on.
        window.column->setContentsMargins(0, 0, 0, 0);
    }

    void SetUp() override
    {
        // The page goes in before the window is shown, so the wait below covers its first showing
        // too. A fatal failure in SetUp keeps the test body from running.
        page = bed.open(window);
        ASSERT_TRUE(window.showReady());
        // The page fills the window, as the tab fills its frame.
        window.column->setStretch(0, 1);
        // The last item of the column gives up its stretch, leaving the spare height to item 0.
        // This needs at least two items: with one, count() - 1 is 0 and the call would undo the
        // line above.
        window.column->setStretch(window.column->count() - 1, 0);
        // Layout requests are posted, not run at once. They are delivered here, and what they set
        // off is processed next, so that tests read settled geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // Each of the two helpers asks for one face shown and the other hidden. With both or neither
    // visible, both return false, which is why the flag cases check the pair. isVisible() also
    // needs the ancestors shown, so they mean something only after SetUp has shown the window.
    bool invited() const { return page->invitation()->isVisible() && !page->notice()->isVisible(); }
    bool told() const { return page->notice()->isVisible() && !page->invitation()->isVisible(); }

    // Declared before the window, so it is destroyed after it: the widgets go while what the bed
    // holds still exists.
    test::ScholarshipsTabBed bed;
    test::ThemedWindow window;
    // Turns null if the page is destroyed, which lets a test tell a page that switched its face
    // from one that was replaced.
    QPointer<ScholarshipsPage> page;
};

class ScholarshipsTabInFrench : public ScholarshipsTab {
protected:
    ScholarshipsTabInFrench() : ScholarshipsTab(QStringLiteral("fr")) {}
};

TEST_F(ScholarshipsTab, InvitesEveryoneButASubscribedPartner)
{
    EXPECT_TRUE(invited()) << "no person seen yet";
    EXPECT_EQ(invitationTexts(*page),
              QStringList({"Unlock Life-Changing Scholarships",
                           "Don't miss out on exclusive opportunities tailored just for you. Let us match you with "
                           "scholarships that fit your goals, remind you of deadlines, and support you every step of "
                           "the way.",
                           "Handpicked scholarships for your profile", "Never miss a deadline with smart reminders",
                           "Expert guidance for your applications", "Get Started Now"}));
    EXPECT_LE(page->invitation()->width(), 500);

    // The session is the base for the cases below. The assertion pins its flag to false, so a
    // later notice can come only from a changed copy.
    const Json session = bed.signIn();
    ASSERT_EQ(session.at("partner").at("scholarship_subscribed"), false);
    EXPECT_TRUE(invited()) << "the flag false";

    // The same person as other sessions could describe them; the page follows each.
    const struct {
        const char* what;
        std::function<void(Json&)> change;
        bool subscribed;
    } cases[] = {
        {"the flag true", [](Json& s) { s["partner"]["scholarship_subscribed"] = true; }, true},
        {"no flag", [](Json& s) { s["partner"].erase("scholarship_subscribed"); }, false},
        {"the flag true again", [](Json& s) { s["partner"]["scholarship_subscribed"] = true; }, true},
        {"the flag as text", [](Json& s) { s["partner"]["scholarship_subscribed"] = "true"; }, false},
        {"no partner", [](Json& s) { s.erase("partner"); }, false},
    };
    // Each case alters a fresh copy of the session, so none inherits the change before it. The
    // order makes the face flip in the first four cases: notice, invitation, notice, invitation.
    // The fifth finds the invitation already up and shows that it stays.
    for (const auto& c : cases) {
        Json changed = session;
        c.change(changed);
        bed.users->updateUser(UserModel::fromJson(changed));
        // There is no wait between the update and the checks, so the page has to have switched by
        // the time updateUser returns.
        EXPECT_EQ(told(), c.subscribed) << c.what;
        EXPECT_EQ(invited(), !c.subscribed) << c.what;
    }
}

// Sign-out keeps the person last seen: the page never draws a face for nobody while it goes.
TEST_F(ScholarshipsTab, AStateWithoutAPersonKeepsTheFaceShown)
{
    Json session = bed.signIn();
    session["partner"]["scholarship_subscribed"] = true;
    bed.users->updateUser(UserModel::fromJson(session));
    ASSERT_TRUE(told());
    await(bed.users->clearBoxes());
    // Without this check the last expectation could pass merely because the person was still
    // signed in.
    ASSERT_FALSE(bed.users->stateAs<AppUserSignedIn>());
    EXPECT_TRUE(told());
}

TEST_F(ScholarshipsTab, ASubscriptionShowsTheNoticeWithoutReopeningTheTab)
{
    bed.signIn();
    ASSERT_TRUE(invited());
    ASSERT_TRUE(bed.subscribe());

    // The QPointer is still set, so the page opened in SetUp has lived through the subscription
    // and the switch happened inside it.
    ASSERT_TRUE(page) << "the same page";
    EXPECT_TRUE(told());
    EXPECT_EQ(page->notice()->titleLabel()->text(), "No Scholarships Available");
    EXPECT_EQ(page->notice()->subtitleLabel()->text(),
              "We're actively searching for opportunities that match your profile. Check back soon!");
}

TEST_F(ScholarshipsTabInFrench, BothFacesSpeakFrench)
{
    bed.signIn();
    EXPECT_EQ(invitationTexts(*page),
              QStringList({"Débloquez des bourses qui changent la vie",
                           "Ne manquez pas les opportunités exclusives adaptées à vous. Laissez-nous vous mettre en "
                           "relation avec des bourses qui correspondent à vos objectifs, vous rappeler les échéances "
                           "et vous soutenir à chaque étape.",
                           "Bourses sélectionnées pour votre profil",
                           "Ne manquez jamais une échéance grâce aux rappels intelligents",
                           "Conseils d'experts pour vos candidatures", "Commencer maintenant"}));
    // The accessible name is compared separately from the visible text, since a screen reader gets
    // the former and the two can differ.
    EXPECT_EQ(test::accessibleName(page->getStartedButton()), "Commencer maintenant");
    ASSERT_TRUE(bed.subscribe());
    ASSERT_TRUE(told());
    EXPECT_EQ(page->notice()->titleLabel()->text(), "Aucune bourse disponible");
    // The space before the exclamation mark is a no-break one, as French typography asks. A plain
    // space in the translation would fail the comparison.
    EXPECT_EQ(page->notice()->subtitleLabel()->text(),
              "Nous recherchons activement des opportunités qui correspondent à votre profil. Revenez bientôt\u00a0!");
}

// The smallest window the application allows and a narrow one: the whole invitation in view,
// nothing to scroll.
TEST_F(ScholarshipsTab, TheInvitationFitsWithoutScrolling)
{
    for (const QSize size : {QSize(900, 700), QSize(700, 800)}) {
        window.resize(size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        auto* scroll = page->findChild<ResponsiveScroll*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << size.width();
        // The button's corner is mapped into window coordinates, since its own geometry is
        // relative to its parent. contains() then asks for the whole button inside the window, not
        // just a part.
        const QRect button(page->getStartedButton()->mapTo(&window, QPoint(0, 0)), page->getStartedButton()->size());
        EXPECT_TRUE(window.rect().contains(button)) << size.width();
        // The button is as wide as the window less 16 pixels on either side, up to 500. Here 900 -
        // 32 = 868 and 700 - 32 = 668, so 500 applies to both sizes; the margins would decide only
        // in windows narrower than 532.
        EXPECT_EQ(button.width(), std::min(500, size.width() - 2 * 16)) << size.width();
    }
}

// The bell swings a frame a tick, then rests upright in one wait, and swings again; it stops while
// it cannot be seen.
TEST_F(ScholarshipsTab, TheBellSwingsAndRestsOnItsTicker)
{
    RingingBell* bell = page->bell();
    ASSERT_TRUE(bed.bellTicker);
    // The ticker holds the interval it was started with, or nothing while stopped. Time moves here
    // by calling fire(), so the test does not wait for real frames.
    EXPECT_EQ(bed.bellTicker->running, RingingBell::kFrame);
    EXPECT_EQ(bell->tilt(), 0) << "it starts upright";

    qreal widest = 0;
    int frames = 0;
    while (bell->elapsed() < RingingBell::kSwing) {
        // The ticker must still be running at the frame interval before every tick. If it stopped
        // early, this assertion leaves the test instead of letting the loop go on.
        ASSERT_EQ(bed.bellTicker->running, RingingBell::kFrame);
        ASSERT_TRUE(bed.bellTicker->fire());
        widest = std::max(widest, std::abs(bell->tilt()));
        ++frames;
    }
    // The count matches when every tick adds one kFrame and kSwing is a whole multiple of it. With
    // a remainder the swing would need one tick more than the quotient.
    EXPECT_EQ(frames, RingingBell::kSwing / RingingBell::kFrame);
    // The lower bound catches a bell that hardly moves, the upper one a swing past its limit.
    EXPECT_GT(widest, RingingBell::kMaxTilt / 2);
    EXPECT_LE(widest, RingingBell::kMaxTilt);
    EXPECT_EQ(bell->tilt(), 0);
    EXPECT_EQ(bed.bellTicker->running, RingingBell::kRest) << "the rest is one wait";

    ASSERT_TRUE(bed.bellTicker->fire());
    EXPECT_EQ(bell->elapsed().count(), 0) << "a new swing";
    EXPECT_EQ(bed.bellTicker->running, RingingBell::kFrame);

    // One frame moves elapsed() off zero before the page is hidden. At zero, a bell that started
    // over on showing would look the same as one that went on.
    bed.bellTicker->fire();
    page->hide();
    EXPECT_FALSE(bed.bellTicker->running);
    const auto stoppedAt = bell->elapsed();
    page->show();
    EXPECT_EQ(bed.bellTicker->running, RingingBell::kFrame);
    EXPECT_EQ(bell->elapsed(), stoppedAt) << "it goes on where it stopped";
}

// Counts the paint events of every widget in the window, and what they covered.
class PaintWatch : public QObject {
public:
    // The filter goes on the widgets that exist now; one created later is not watched, so the
    // watch is made once the page is complete.
    explicit PaintWatch(QWidget& root)
    {
        root.installEventFilter(this);
        for (QWidget* each : root.findChildren<QWidget*>()) {
            each->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            // A paint region is in the widget's own coordinates, so it is moved into the window's
            // to be comparable between widgets. A region starting at (0, 0) in a widget placed at
            // (100, 50) is recorded from (100, 50).
            painted[widget] += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(widget->window(), QPoint(0, 0)));
        }
        // Returning false lets the event go on to the widget, so watching does not stop the
        // painting.
        return false;
    }

    // Regions add up over the life of the watch, and a widget has an entry only once it was
    // painted. An entry is no failure in itself: Qt also paints the ancestors beneath a child that
    // is not opaque.
    std::map<QWidget*, QRegion> painted;
};

TEST_F(ScholarshipsTab, OnlyTheBellRepaintsAsItSwings)
{
    RingingBell* bell = page->bell();
    // Whatever the first showing left to paint is painted first.
    window.repaint();
    QCoreApplication::processEvents();
    PaintWatch watch(window);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(bed.bellTicker->fire());
        // update() only schedules a paint, and several are merged into one, so events run after
        // each tick to give each frame its own chance to paint.
        QCoreApplication::processEvents();
    }
    // An empty map would let the loop below pass without checking anything.
    ASSERT_TRUE(watch.painted.contains(bell)) << "the bell moved";
    const QRect bellArea(bell->mapTo(&window, QPoint(0, 0)), bell->size());
    for (const auto& [widget, region] : watch.painted) {
        EXPECT_TRUE(QRegion(bellArea).contains(region.boundingRect()))
            << widget->metaObject()->className() << " " << widget->objectName().toStdString()
            << " repainted outside the bell";
    }
}

// The running application: the demo person signed in, the tab reached as a person reaches it.
class ScholarshipsTabInTheApp : public ::testing::Test {
protected:
    // Reads the router afresh on each call, so the waitFor conditions see the path change.
    QString path() { return app.router().state().path; }

    test::RunningApp app;
};

TEST_F(ScholarshipsTabInTheApp, GetStartedOpensTheSubscriptionByClickAndByKey)
{
    ASSERT_TRUE(app.signIn());
    auto* page = app.open<ScholarshipsPage>(QStringLiteral("/scholarships"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->invitation()->isVisible());

    QTest::mouseClick(page->getStartedButton(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarship-subscribe"; }));
    app.router().pop();
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarships"; }));
    // The pointer taken before the click is used here and in the loop below, so the test depends
    // on the page staying alive through the trip.
    ASSERT_TRUE(app.waitFor([&] { return page->isVisible(); })) << "the same page, kept";

    // Tab reaches the button; Space and Enter press it.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        page->window()->activateWindow();
        // The button may still hold the focus from the click or the round before. Dropping it
        // makes the Tab key bring the focus back.
        page->getStartedButton()->clearFocus();
        QWidget* focused = nullptr;
        // Since focused starts as null, at least one Tab is sent. The limit of 40 ends the search
        // when the button cannot be reached, and the assertion below then fails.
        for (int i = 0; i < 40 && focused != page->getStartedButton(); ++i) {
            // With no focus widget the key goes to the window, which lets the first Tab pick a
            // starting point.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page->window(), Qt::Key_Tab);
            focused = QApplication::focusWidget();
        }
        ASSERT_EQ(focused, page->getStartedButton()) << "Tab reaches Get Started Now";
        QTest::keyClick(focused, key);
        ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarship-subscribe"; })) << key;
        app.router().pop();
        ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarships"; }));
    }
}

TEST_F(ScholarshipsTabInTheApp, TheRailsScholarshipsItemShowsTheTab)
{
    ASSERT_TRUE(app.signIn());
    auto* rail = app.window.findChild<VDesktopSidenav*>();
    ASSERT_NE(rail, nullptr);
    // The item is picked by position, counted from zero, so the fifth button has to stay the
    // scholarships one or this index must follow.
    QTest::mouseClick(rail->buttons()[4], Qt::LeftButton);
    auto* page = app.shownPage<ScholarshipsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->invitation()->isVisible());
}

class ScholarshipsTabOnANarrowWindow : public ::testing::Test {
protected:
    QString path() { return app.router().state().path; }

    test::RunningApp app{{}, QSize(700, 900)};
};

TEST_F(ScholarshipsTabOnANarrowWindow, TheHomeTabsAndTheDrawersScholarshipsShowTheTab)
{
    ASSERT_TRUE(app.signIn());
    auto* bottom = app.window.findChild<HomeBottomNavigation*>();
    ASSERT_NE(bottom, nullptr);
    QTest::mouseClick(bottom->destination(4), Qt::LeftButton);
    ASSERT_NE(app.shownPage<ScholarshipsPage>(), nullptr);

    // The tab is left first; otherwise the path and page checks at the end would already hold
    // before the drawer was used.
    app.router().go(QStringLiteral("/home"));
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));
    auto* home = app.shownPage<HomePage>();
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->avatar(), Qt::LeftButton);
    VSidenav* drawer = nullptr;
    // The drawer is looked up again on each try, because it need not exist yet when the click
    // returns. The condition also stores the pointer used below.
    ASSERT_TRUE(app.waitFor([&] { return (drawer = app.window.findChild<VSidenav*>()) != nullptr; }));
    VTapArea* row = nullptr;
    for (VTapArea* each : drawer->findChildren<VTapArea*>()) {
        // The row is recognised by its English accessible name, so this depends on the application
        // running in English.
        if (each->accessibleName() == u"Scholarships") {
            row = each;
        }
    }
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarships"; }));
    auto* page = app.shownPage<ScholarshipsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->invitation()->isVisible());
}

} // namespace
} // namespace velmora
