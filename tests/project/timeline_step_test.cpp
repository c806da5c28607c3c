// The timeline step on screen with a clock standing still in Europe/Paris: the presets' dates, toast
// and duration, the pickers' ranges, a start after the end, an end not after the start, and what the
// step reports; clicked and typed at as a person would.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/project/presentation/widgets/project_setup/p_timeline_setup.h"

#include "async.h"
#include "fakes/manual_clock.h"
#include "in_time_zone.h"
#include "project_create_bed.h"
#include "themed_window.h"

#include <QCalendarWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::InTimeZone;
using test::waitUntil;

// Fixture whose tests open one step in a themed window and then read what it reported. open()
// wires the step's callback to reports, the clicks and picks add to it, and lastReported() reads
// its newest entry. A test has to call open() first: until then step and clock are null.
class TimelineStep : public ::testing::Test {
protected:
    explicit TimelineStep(const QString& language = QStringLiteral("en")) : window(Brightness::light, language) {}

    // The step on a clock at `now`, starting from the wizard's list.
    void open(const QDateTime& now, ProjectTimeline timeline = {})
    {
        // The clock takes milliseconds since the epoch, so the step's today comes from this
        // instant and not from the machine running the test.
        clock = std::make_shared<test::ManualClock>(now.toMSecsSinceEpoch());
        // An empty list is replaced by one holding just `now`. A list with one invalid date is not
        // empty and goes through as it is, which is how a test opens the step without a start.
        step = window.add(new PTimelineSetup(timeline.empty() ? ProjectTimeline{now} : timeline,
                                             [this](const QString& key, const ProjectFieldValue& value) {
                                                 // Reports are kept in the order they come, so the
                                                 // size counts them and back() is the newest.
                                                 reports.emplace_back(key, value);
                                             },
                                             clock));
        // A fatal assertion can only leave a function returning void, which is why open() gives
        // nothing back and puts the step in a member instead.
        ASSERT_TRUE(window.showReady());
    }

    // Finds a preset by its day count and not by its label, so the same lookup works in French.
    // Null when no chip has that count.
    TimelineChip* preset(int days)
    {
        for (TimelineChip* chip : step->presetChips()) {
            if (chip->days() == days) {
                return chip;
            }
        }
        return nullptr;
    }

    // Clicks the card and gives back its picker once it is shown; null when none opened.
    VDatePickerDialog* openPicker(QAbstractButton* card)
    {
        QTest::mouseClick(card, Qt::LeftButton);
        VDatePickerDialog* dialog = nullptr;
        // The overlay may appear later than the click, so it is looked for again until the newest
        // one holds a date picker. An overlay without one leaves dialog null and the wait goes on;
        // when the wait runs out, that null is what the caller gets and has to check.
        waitUntil([&] {
            const auto open = PresenterOverlay::openOver(&window);
            dialog = open.isEmpty() ? nullptr : open.back()->findChild<VDatePickerDialog*>();
            // The overlay is settled as soon as its picker is found, before a caller clicks inside
            // it.
            if (dialog) {
                open.back()->settle();
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    // Types the day into the picker's text entry and presses Select.
    void typeAndSelect(VDatePickerDialog* dialog, const QString& typed)
    {
        // The switch has to come first, as it brings up the text entry that is typed into. The
        // dates are typed month first: "02/01/2026" is 1 February.
        QTest::mouseClick(dialog->modeSwitch(), Qt::LeftButton);
        test::retype(dialog->entry()->editor(), typed);
        QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
    }

    // The picker gone and its answer taken.
    bool pickerClosed()
    {
        // Both conditions count: the overlay may be gone while the step still has the answer to
        // take, and reports read in between would miss it.
        return waitUntil([&] { return PresenterOverlay::openOver(&window).isEmpty() && !step->isPicking(); });
    }

    // The timeline holds the start, then the end if there is one, so its size tells whether an end
    // is set. Without reports it is empty; a newest report holding another type would make
    // std::get throw.
    ProjectTimeline lastReported() const
    {
        return reports.empty() ? ProjectTimeline{} : std::get<ProjectTimeline>(reports.back().second);
    }

    QStringList toastTexts()
    {
        QStringList texts;
        for (FlushbarView* view : ToastStack::of(&window)->shown()) {
            texts << view->messageLabel()->text();
        }
        return texts;
    }

    // Declared before the window, so the zone is in force before any widget is built and until the
    // last one is gone. Local midnights in the tests depend on it.
    InTimeZone zone{"Europe/Paris"};
    test::ThemedWindow window;
    std::shared_ptr<test::ManualClock> clock;
    // Not owned by the fixture: the step lives in the window's column.
    PTimelineSetup* step = nullptr;
    std::vector<std::pair<QString, ProjectFieldValue>> reports;
};

// Presets count calendar days and put both ends at local midnight. Adding 90 times 24 hours to 1
// September 2025 would give 29 November at 23:00, as the clocks go back in between; 30 times 24
// hours from 1 March 2026 would give 31 March at 01:00. The duration is counted in months of 30
// days: 365 is 12 times 30 and 5 over, hence "12 months and 5 days".
TEST_F(TimelineStep, APresetSetsCalendarDaysFromTodayAndSaysSo)
{
    struct Case {
        QDate today;
        int days;
        QDate end;
        const char* label;
        const char* duration;
    };
    const Case cases[] = {
        {QDate(2026, 1, 10), 365, QDate(2027, 1, 10), "1 Year", "12 months and 5 days"},
        // Summer time ends on 26 October in between: the end is still the 30th at midnight.
        {QDate(2025, 9, 1), 90, QDate(2025, 11, 30), "3 Months", "3 months"},
        // And begins on 29 March.
        {QDate(2026, 3, 1), 30, QDate(2026, 3, 31), "1 Month", "1 month"},
    };
    // This step only fills the place of the one to be replaced: the loop builds its own for each
    // row, the first included.
    open(QDateTime(cases[0].today, QTime(9, 15)));
    for (const Case& row : cases) {
        // Each row has another today, so the new step gets a new clock standing at 9:15 on that
        // day.
        clock = std::make_shared<test::ManualClock>(QDateTime(row.today, QTime(9, 15)).toMSecsSinceEpoch());
        auto* fresh = new PTimelineSetup({QDateTime(row.today, QTime(9, 15))},
                                         [this](const QString& key, const ProjectFieldValue& value) {
                                             reports.emplace_back(key, value);
                                         },
                                         clock);
        window.column->insertWidget(0, fresh);
        // A widget added to a window already on screen stays hidden until shown, and the
        // visibility checks below need it shown.
        fresh->show();
        // The old step is deleted before the pointer moves on, so the column holds one step and
        // preset() searches the new one.
        delete step;
        step = fresh;
        // Cleared so that the single report asserted below can only come from this row's click.
        reports.clear();
        QTest::mouseClick(preset(row.days), Qt::LeftButton);

        // The step was opened with 9:15 as its start, yet midnight is expected: a preset replaces
        // the start as well as setting the end.
        const ProjectTimeline expected{QDateTime(row.today, QTime(0, 0)), QDateTime(row.end, QTime(0, 0))};
        ASSERT_EQ(reports.size(), 1u) << row.label;
        EXPECT_EQ(reports.back().first, QStringLiteral("timeline"));
        EXPECT_EQ(lastReported(), expected) << row.label;
        EXPECT_EQ(step->durationText()->text(), QString::fromUtf8(row.duration)) << row.label;
        EXPECT_TRUE(step->durationBox()->isVisible());
        EXPECT_FALSE(step->suggestionsBox()->isVisible());
        // Looks for the text among the toasts instead of comparing the whole list, as those of
        // earlier rows may still be on screen.
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("Timeline set to %1").arg(QString::fromUtf8(row.label))))
            << toastTexts().join(u'|').toStdString();
    }
}

// The start handed in is shown without any report needed, and the missing end brings up
// suggestions in place of the duration. The first one is 5 January plus 7 days, the 12th.
TEST_F(TimelineStep, OpensWithTheWizardsStartAndSuggestsEnds)
{
    const QDateTime opened(QDate(2026, 1, 5), QTime(14, 30));
    open(opened);
    EXPECT_EQ(step->startCard()->value()->text(), QStringLiteral("05 Jan 2026"));
    EXPECT_EQ(step->startCard()->accessibleName(), QStringLiteral("Start Date selected as 05 Jan 2026"));
    EXPECT_EQ(step->endCard()->value()->text(), QStringLiteral("Tap to select date"));
    EXPECT_EQ(step->endCard()->accessibleName(), QStringLiteral("End Date tap to select"));
    EXPECT_FALSE(step->durationBox()->isVisible());
    ASSERT_TRUE(step->suggestionsBox()->isVisible());
    EXPECT_EQ(step->suggestionChips()[0]->label()->text(), QStringLiteral("1 Week (12 Jan 2026)"));

    // "2 Weeks" keeps the opening's time of day.
    QTest::mouseClick(step->suggestionChips()[1], Qt::LeftButton);
    // 5 January plus 14 days is the 19th, at 14:30 on both ends, where a preset would have moved
    // both to midnight. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(lastReported(), (ProjectTimeline{opened, QDateTime(QDate(2026, 1, 19), QTime(14, 30))}));
    EXPECT_EQ(step->durationText()->text(), QStringLiteral("2 weeks"));
    EXPECT_FALSE(step->suggestionsBox()->isVisible());
}

TEST_F(TimelineStep, WithoutAStartTheEndCardWaits)
{
    // One invalid date makes a list that is not empty, so open() does not fill in the current
    // time.
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)), ProjectTimeline{QDateTime()});
    EXPECT_EQ(step->endCard()->value()->text(), QStringLiteral("Select start date first"));
    EXPECT_EQ(step->endCard()->accessibleName(), QStringLiteral("End Date disabled, select start date first"));
    QTest::mouseClick(step->endCard(), Qt::LeftButton);
    // Gives a picker opened by a queued event the chance to appear; otherwise its absence would
    // prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    EXPECT_TRUE(reports.empty());
}

// The start may lie from today to 1825 days on, and the end from the day after the start to that
// same last day. The last day is counted from today, not from the start: moving the start to 1
// February leaves it where it was.
TEST_F(TimelineStep, PickersOfferTheirRangesAndCancelChangesNothing)
{
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
    VDatePickerDialog* start = openPicker(step->startCard());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->helpLabel()->text(), QStringLiteral("Choose when your project begins"));
    EXPECT_EQ(start->calendar()->minimumDate(), QDate(2026, 1, 5));
    EXPECT_EQ(start->calendar()->maximumDate(), QDate(2026, 1, 5).addDays(1825));
    EXPECT_EQ(start->calendar()->selectedDate(), QDate(2026, 1, 5));
    QTest::mouseClick(start->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());
    EXPECT_TRUE(reports.empty());

    // A start on 1 February: the end picker begins the next day.
    start = openPicker(step->startCard());
    ASSERT_NE(start, nullptr);
    typeAndSelect(start, QStringLiteral("02/01/2026"));
    ASSERT_TRUE(pickerClosed());
    // A picked start is set at midnight, unlike the 14:30 it was opened with, and is reported
    // alone since no end is chosen yet.
    EXPECT_EQ(lastReported(), (ProjectTimeline{QDateTime(QDate(2026, 2, 1), QTime(0, 0))}));

    VDatePickerDialog* end = openPicker(step->endCard());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->helpLabel()->text(), QStringLiteral("Choose your target completion date"));
    EXPECT_EQ(end->calendar()->minimumDate(), QDate(2026, 2, 2));
    EXPECT_EQ(end->calendar()->maximumDate(), QDate(2026, 1, 5).addDays(1825));
    // Escape cancels too.
    QTest::keyClick(end->calendar(), Qt::Key_Escape);
    ASSERT_TRUE(pickerClosed());
    // The one report is that of the start; the cancelled end picker added none.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TimelineStep, TypedDatesAreCheckedForFormAndRange)
{
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
    VDatePickerDialog* start = openPicker(step->startCard());
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start->modeSwitch(), Qt::LeftButton);
    EXPECT_EQ(start->entry()->editor()->accessibleName(), QStringLiteral("Select Start Date"));
    struct Case {
        const char* typed;
        const char* error;
    };
    // Two entries that are no dates, then the days just outside the range. With a leap day in
    // 2028, 1825 days after 5 January 2026 is 4 January 2031, so 5 January 2031 is one day too
    // late and 4 January 2026 one day too early.
    const Case cases[] = {{"13/45/2026", "Enter valid date"},
                          {"tomorrow", "Enter valid date"},
                          {"01/04/2026", "Enter date in valid range"},
                          {"01/05/2031", "Enter date in valid range"}};
    // A refused entry leaves the picker open with its error, so the same dialog serves every row.
    for (const Case& row : cases) {
        test::retype(start->entry()->editor(), QString::fromLatin1(row.typed));
        QTest::mouseClick(start->selectButton(), Qt::LeftButton);
        EXPECT_EQ(start->entry()->errorText().value_or(QString()), QString::fromLatin1(row.error)) << row.typed;
        EXPECT_FALSE(PresenterOverlay::openOver(&window).isEmpty()) << row.typed;
    }
    EXPECT_TRUE(reports.empty());
    // The last day itself is accepted, also without leading zeros, and the Space key presses
    // Select as a click does.
    test::retype(start->entry()->editor(), QStringLiteral("1/4/2031"));
    QTest::keyClick(start->selectButton(), Qt::Key_Space);
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(lastReported(), (ProjectTimeline{QDateTime(QDate(2031, 1, 4), QTime(0, 0))}));
}

// The preset puts the end on 12 January. A start on the 20th passes it, so the end is dropped, the
// start is reported alone and the suggestions return. The next preset sets both dates again and
// hides the message.
TEST_F(TimelineStep, AStartAfterTheEndResetsTheEndAndAPresetClearsTheMessage)
{
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
    QTest::mouseClick(preset(7), Qt::LeftButton);
    ASSERT_EQ(lastReported().size(), 2u);

    VDatePickerDialog* start = openPicker(step->startCard());
    ASSERT_NE(start, nullptr);
    typeAndSelect(start, QStringLiteral("01/20/2026"));
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(lastReported(), (ProjectTimeline{QDateTime(QDate(2026, 1, 20), QTime(0, 0))}));
    EXPECT_TRUE(step->errorBanner()->isVisible());
    EXPECT_EQ(step->errorBanner()->messageLabel()->text(),
              QStringLiteral("End date was reset as it was before the new start date"));
    EXPECT_TRUE(step->suggestionsBox()->isVisible());

    QTest::mouseClick(preset(14), Qt::LeftButton);
    EXPECT_FALSE(step->errorBanner()->isVisible());
    EXPECT_EQ(lastReported().size(), 2u);
}

// The boundary of the reset: an end is dropped only when the start is later than it, so 12 January
// for both stays and lasts 0 days. Choosing such an end by itself is refused.
TEST_F(TimelineStep, AStartOnTheEndsDayKeepsTheEnd)
{
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
    QTest::mouseClick(preset(7), Qt::LeftButton);
    // Hands the day straight to the step, without a dialog, so the result is reported by the time
    // the call returns.
    step->pickStart(QDate(2026, 1, 12));
    EXPECT_EQ(lastReported(), (ProjectTimeline{QDateTime(QDate(2026, 1, 12), QTime(0, 0)),
                                               QDateTime(QDate(2026, 1, 12), QTime(0, 0))}));
    EXPECT_EQ(step->durationText()->text(), QStringLiteral("0 days"));
    EXPECT_FALSE(step->errorBanner()->isVisible());
}

// The rule is kept twice, by the picker's range and by the step itself. The preset gives 5 January
// to 4 February, so the picker's first day is the 6th and a typed 5th is out of range.
TEST_F(TimelineStep, AnEndNotAfterTheStartIsRefused)
{
    open(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
    QTest::mouseClick(preset(30), Qt::LeftButton);
    const std::size_t before = reports.size();

    // The picker itself offers no such day: typed, it is out of range.
    VDatePickerDialog* end = openPicker(step->endCard());
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end->modeSwitch(), Qt::LeftButton);
    test::retype(end->entry()->editor(), QStringLiteral("01/05/2026"));
    QTest::mouseClick(end->selectButton(), Qt::LeftButton);
    EXPECT_EQ(end->entry()->errorText().value_or(QString()), QStringLiteral("Enter date in valid range"));
    QTest::mouseClick(end->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pickerClosed());

    // A day not after the start, however it came, is refused with the message.
    step->pickEnd(QDate(2026, 1, 5));
    EXPECT_EQ(reports.size(), before);
    EXPECT_EQ(step->endDate(), QDateTime(QDate(2026, 2, 4), QTime(0, 0)));
    EXPECT_EQ(step->errorBanner()->messageLabel()->text(), QStringLiteral("End date must be after the start date"));

    QTest::mouseClick(preset(7), Qt::LeftButton);
    EXPECT_FALSE(step->errorBanner()->isVisible());
}

// TEST_F builds its fixture without arguments, so another language needs a class of its own to
// pass it on.
class TimelineStepInFrench : public TimelineStep {
protected:
    TimelineStepInFrench() : TimelineStep(QStringLiteral("fr")) {}
};

// Texts, plurals and labels follow the language, while the dates keep their English month names,
// also inside the French accessible name.
TEST_F(TimelineStepInFrench, SpeaksFrenchWithEnglishMonths)
{
    open(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    QTest::mouseClick(preset(365), Qt::LeftButton);
    EXPECT_EQ(step->durationText()->text(), QStringLiteral("12 mois et 5 jours"));
    EXPECT_EQ(step->endCard()->value()->text(), QStringLiteral("10 Jan 2027"));
    EXPECT_EQ(step->startCard()->accessibleName(), QStringLiteral("Date de début sélectionnée comme 10 Jan 2026"));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Calendrier défini sur 1 An")));
    EXPECT_EQ(preset(7)->label()->text(), QStringLiteral("1 Semaine"));
}

} // namespace
} // namespace velmora
