// What a screen reader and the keyboard meet in the shared views: the check the gallery runs over
// every view, Enter and Return on every pressable control, the roles and states of painted
// controls, the rows of a paged list read by their words.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_underlined_text.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/network/connection_checker.h"
#include "features/settings/presentation/widgets/settings_tile.h"

#include "accessibility_check.h"
#include "themed_window.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::accessibilityProblems;
using test::ThemedWindow;

using namespace std::chrono_literals;

// Puts shared widgets in a themed window and reads them back as a screen reader or a keyboard user
// meets them: through their QAccessible interfaces, through key clicks, and through the window's
// announcer object. Widgets are added first, then the window is shown, and only then are names,
// roles and states asked for. The first tests try the accessibility check itself, with views that
// must pass and views that must each raise one known problem. Later ones cover pictures,
// announcements, key presses, form fields, painted controls and paged rows. This empty handler
// serves controls whose press doesn't matter to the test.
const auto nothing = [] {};

// Gives the connectivity cubit a stream without touching the network. Each call hands over a new
// stream and keeps no pointer to it, so nothing is ever reported from here.
class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// Qt keeps and owns the interface it returns, so callers must not delete it. It can be null, which
// is why some tests assert on it before reading.
QAccessibleInterface* accessibleOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

TEST(AccessibilityCheck, PassesNamedControlsAndReadableTexts)
{
    ThemedWindow window;
    window.add(new VElevatedButton(QStringLiteral("Sign in"), nothing));
    window.add(new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface), QStringLiteral("Close")));
    window.add(new VUnderlinedText(QStringLiteral("Terms"), nothing, {}));
    // The tile gets no accessible name of its own, so the name checked below can only come from
    // the label placed inside it.
    auto* tile = window.add(new VTapArea(nothing));
    (new QHBoxLayout(tile))->addWidget(new VLabel(QStringLiteral("View all"), TextStyle{}, std::nullopt, tile));
    window.add(new VTextFormField({.label = QStringLiteral("E-mail")}));
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(accessibilityProblems(&window), QStringList());
    EXPECT_EQ(test::accessibleName(tile), "View all") << "a tile is named by the words it shows";
}

TEST(AccessibilityCheck, FailsOnAnUnnamedButtonAGenericClickableControlAndAnUntitledDialog)
{
    // `make` is a factory, not a finished widget, because each case builds its control for a fresh
    // window. `problem` is a part of the expected message, not the whole of it.
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"an icon button without a name",
         [] { return new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface), QString()); },
         "has no accessible name"},
        {"a focusable painted control left a plain widget",
         [] {
             auto* control = new QWidget;
             control->setFocusPolicy(Qt::StrongFocus);
             // Named on purpose: with a name in place, the generic role is the only problem left
             // to report. The focus policy is what makes the plain widget count as a control.
             control->setAccessibleName(QStringLiteral("Open"));
             control->setFixedSize(40, 40);
             return control;
         },
         "takes clicks but has the generic role"},
        {"a dialog without a title",
         [] {
             auto* dialog = new QWidget;
             dialog->setFixedSize(40, 40);
             // The role alone makes this plain widget a dialog to the check, and no title or name
             // is set.
             setAccessibleRole(dialog, QAccessible::Dialog);
             return dialog;
         },
         "is a dialog without a title"},
    };
    for (const Case& c : cases) {
        ThemedWindow window;
        // A sound button stands beside the faulty control, so the single expected problem also
        // shows that the check doesn't blame its neighbour.
        window.add(new VElevatedButton(QStringLiteral("Sign in"), nothing));
        window.add(c.make());
        ASSERT_TRUE(window.showReady());
        const QStringList problems = accessibilityProblems(&window);
        // Exactly one problem is required, and the assertion stops the test before front() could
        // be called on an empty list.
        ASSERT_EQ(problems.size(), 1) << c.what << ": " << problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(problems.front().contains(QLatin1String(c.problem))) << c.what << ": " << problems.front().toStdString();
    }
}

TEST(AccessibilityCheck, SkipsWhatIsHiddenFromReaders)
{
    ThemedWindow window;
    auto* logo = window.add(new QWidget);
    logo->setFixedSize(40, 40);
    // On its own this unnamed button would be reported, as the test above shows. It sits inside
    // the logo, so an empty result proves that hiding a widget also covers its children.
    auto* unnamed = new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface), QString(), logo);
    Q_UNUSED(unnamed);
    hideFromAccessibility(logo);
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(accessibilityProblems(&window), QStringList());
    // Being hidden from readers shows as the invisible state, although the widget is still painted
    // in the window.
    EXPECT_TRUE(accessibleOf(logo)->state().invisible);
}

TEST(Pictures, MeaningfulOnesAreNamedPicturesAndDecorationIsHidden)
{
    ThemedWindow window;
    auto* bare = window.add(new VDivider);
    auto* worded = window.add(new VDivider({.text = QStringLiteral("or")}));
    // Starts without words, as the bare divider does, and gets them only after the window is
    // shown. It must then stop being hidden, so the hidden state can't be settled once in the
    // constructor.
    auto* later = window.add(new VDivider);
    auto* illustration = new VSvgPicture(QStringLiteral(":/svgs/messages.svg"), 120);
    window.add(new VNoContent({.title = QStringLiteral("No messages yet"), .illustration = illustration}));
    auto* avatar = window.add(new VUserAvatar({.name = QStringLiteral("Louis Ngono")}, nullptr));
    auto* flag = window.add(new VCountryFlag(QStringLiteral("cm")));
    // The flag is built from a country code alone, so the test supplies the name to be read.
    flag->setAccessibleName(QStringLiteral("Cameroon"));
    ASSERT_TRUE(window.showReady());
    later->setText(QStringLiteral("2"));

    struct Case {
        const char* what;
        QWidget* view;
        bool hidden;
        QAccessible::Role role;
        QString name;
    };
    const std::vector<Case> cases = {
        {"a bare divider", bare, true, QAccessible::Separator, QString()},
        {"a divider with words", worded, false, QAccessible::Separator, QStringLiteral("or")},
        {"a divider given words later", later, false, QAccessible::Separator, QStringLiteral("2")},
        {"an empty state's illustration", illustration, true, QAccessible::Client, QString()},
        {"a person's avatar", avatar, false, QAccessible::Graphic, QStringLiteral("Louis Ngono")},
        {"a country's flag", flag, false, QAccessible::Graphic, QStringLiteral("Cameroon")},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* read = accessibleOf(c.view);
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(read->state().invisible, c.hidden) << c.what;
        // For hidden views only the state is compared; the role and name in their rows are never
        // looked at.
        if (!c.hidden) {
            EXPECT_EQ(read->role(), c.role) << c.what;
            EXPECT_EQ(read->text(QAccessible::Name), c.name) << c.what;
        }
    }
    EXPECT_EQ(accessibilityProblems(&window), QStringList());
}

TEST(Announcements, ReachTheWindowsLiveObjectPolitelyOrAsAlerts)
{
    ThemedWindow window;
    auto* field = window.add(new VTextFormField({.label = QStringLiteral("E-mail")}));
    ASSERT_TRUE(window.showReady());
    // Looked up afresh at each use, so no pointer is carried from one announcement to the next.
    const auto live = [&] { return window.findChild<QWidget*>(QStringLiteral("velmora-announcer")); };

    struct Case {
        const char* what;
        std::function<void()> tell;
        QString heard;
        QAccessible::Role role;
    };
    // The order matters. The last two cases say "Saved" twice, first as a polite status and then
    // as an alert, so the role has to change while the words stay the same. The toast cases call
    // nothing but the constructor: building the view is enough to announce it. An error speaks as
    // an alert and a success as a status.
    const std::vector<Case> cases = {
        {"a status change", [&] { announce(field, QStringLiteral("report.pdf uploaded")); },
         QStringLiteral("report.pdf uploaded"), QAccessible::StatusBar},
        {"an error toast", [&] { new FlushbarView({.message = QStringLiteral("Not sent"), .type = FlushBarType::error}, &window); },
         QStringLiteral("Not sent"), QAccessible::AlertMessage},
        {"a success toast", [&] { new FlushbarView({.message = QStringLiteral("Saved"), .type = FlushBarType::success}, &window); },
         QStringLiteral("Saved"), QAccessible::StatusBar},
        {"the same words again", [&] { announce(field, QStringLiteral("Saved"), Politeness::assertive); },
         QStringLiteral("Saved"), QAccessible::AlertMessage},
    };
    for (const Case& c : cases) {
        c.tell();
        EXPECT_EQ(test::lastAnnouncement(field), c.heard) << c.what;
        // Asserted inside the loop because the next line reads the role through this pointer.
        ASSERT_NE(live(), nullptr) << c.what;
        EXPECT_EQ(accessibleOf(live())->role(), c.role) << c.what;
        EXPECT_EQ(live()->focusPolicy(), Qt::NoFocus) << "never a Tab stop";
    }
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("velmora-announcer")).size(), 1) << "one per window";
}

TEST(Pressable, EnterAndReturnPressAButtonATileACardAndASettingsRow)
{
    ThemedWindow window;
    int button = 0;
    int tile = 0;
    int card = 0;
    int row = 0;
    // The icon button must stay first: the connection below casts controls[0] to a button. The
    // other three count through callbacks passed to their constructors.
    std::vector<QWidget*> controls{
        window.add(new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface),
                                   QStringLiteral("Close"))),
        window.add(new VTapArea([&tile] { ++tile; })),
        window.add(new VArticlesCard({.title = QStringLiteral("Sampling design")},
                                     {.onSelect = [&card](const Article&) { ++card; }, .selectionMode = true})),
        window.add(new SettingsTile(QStringLiteral("language"), [&row] { ++row; })),
    };
    QObject::connect(static_cast<QAbstractButton*>(controls[0]), &QAbstractButton::clicked, [&button] { ++button; });
    ASSERT_TRUE(window.showReady());

    // Each control gets three presses: Return, the keypad's Enter and Space. A count of 3 means
    // that each key acted exactly once; a key handled twice would give more, an ignored one less.
    for (QWidget* control : controls) {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        // The modifier makes this the keypad's key, as a real keyboard would send it.
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(control, Qt::Key_Space);
    }
    EXPECT_EQ(button, 3);
    EXPECT_EQ(tile, 3);
    EXPECT_EQ(card, 3);
    EXPECT_EQ(row, 3);
}

TEST(Pressable, EnterInAFormSubmitsFromTheFieldAndPressesTheFocusedButton)
{
    ThemedWindow window;
    auto* form = window.add(new VForm);
    auto* column = new QVBoxLayout(form);
    int submitted = 0;
    int shown = 0;
    // The field and the button share one form, so Return on the button could also reach the form's
    // submission. The two counters tell these outcomes apart.
    auto* field = new VTextFormField(
        {.label = QStringLiteral("E-mail"), .onFieldSubmitted = [&submitted](const QString&) { ++submitted; }}, form);
    auto* showPassword = new VIconButton(QStringLiteral("visibility"), 20, ThemeColor(&ColorScheme::onSurface),
                                         QStringLiteral("Show the password"), form);
    QObject::connect(showPassword, &QAbstractButton::clicked, [&shown] { ++shown; });
    column->addWidget(field);
    column->addWidget(showPassword);
    ASSERT_TRUE(window.showReady());

    field->setFocus(Qt::TabFocusReason);
    // The key is sent to the inner editor, the widget that takes the typing, not to the field
    // around it.
    QTest::keyClick(field->editor(), Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
    showPassword->setFocus(Qt::TabFocusReason);
    QTest::keyClick(showPassword, Qt::Key_Return);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(submitted, 1) << "the focused button's own action wins";
}

TEST(TextFields, TextSetThroughTheAccessibilityInterfaceCountsAsAnEdit)
{
    ThemedWindow window;
    QStringList changes;
    auto* email = window.add(new VTextFormField({.label = QStringLiteral("E-mail"),
                                                 .keyboardType = VKeyboardType::email,
                                                 .onChanged = [&changes](const QString& text) { changes << text; }}));
    ASSERT_TRUE(window.showReady());

    QAccessibleInterface* field = accessibleOf(email->editor());
    EXPECT_FALSE(field->state().multiLine) << "an address is one line";
    // Writes the value the way assistive software does, without key events. The change must still
    // reach onChanged, or the page would miss what was filled in.
    field->setText(QAccessible::Value, QStringLiteral("ada@example.org"));
    EXPECT_EQ(email->text(), "ada@example.org");
    EXPECT_EQ(changes, QStringList({QStringLiteral("ada@example.org")})) << "set by a reader or a password manager";
    // The opposite direction: `changes` keeps its single entry, because onChanged reports edits
    // from outside the page and not the page's own writes.
    email->setText(QStringLiteral("set by the page"));
    EXPECT_EQ(changes.size(), 1) << "the page's own text is no edit";
}

TEST(PaintedControls, ExposeTheirRolesStatesAndPressAction)
{
    ThemedWindow window;
    int opened = 0;
    auto* link = window.add(new VUnderlinedText(QStringLiteral("Terms of use"), [&opened] { ++opened; }, {}));
    auto* toggle = window.add(new VTapArea(nothing));
    // The tap area has no content to give it a size, and the mouse click below lands at the
    // widget's centre, so it gets a fixed one.
    toggle->setFixedSize(120, 40);
    toggle->setAccessibleName(QStringLiteral("Student"));
    // This is what turns the tap area into a check box for readers; no role is set by hand. The
    // item below gets its role through its traits instead.
    toggle->setCheckable(true);
    auto* item = window.add(new VTapArea(nothing));
    item->setAccessibleName(QStringLiteral("Library"));
    AccessibleTraits::of(item).setRole(QAccessible::PageTab);
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(accessibleOf(link)->role(), QAccessible::Link);
    // Presses through the action interface, with no mouse or key event, so it proves that a
    // reader's press reaches the same callback.
    accessibleOf(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 1) << "a reader's press runs the link";

    EXPECT_EQ(accessibleOf(toggle)->role(), QAccessible::CheckBox);
    EXPECT_FALSE(accessibleOf(toggle)->state().checked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // state() returns a snapshot, so it has to be asked for again after each change.
    EXPECT_TRUE(accessibleOf(toggle)->state().checked);

    EXPECT_EQ(accessibleOf(item)->role(), QAccessible::PageTab);
    EXPECT_FALSE(accessibleOf(item)->state().selected);
    // Selection is told to the traits by the owner of the item, and it has to show both as
    // selected and as selectable.
    AccessibleTraits::of(item).setSelected(true);
    EXPECT_TRUE(accessibleOf(item)->state().selected);
    EXPECT_TRUE(accessibleOf(item)->state().selectable);
}

TEST(PaintedControls, ButtonTextIsReadAsWrittenWithoutMnemonics)
{
    ThemedWindow window;
    // In Qt button texts an ampersand marks a shortcut letter and isn't shown as such. The
    // accessible name must still carry it as written.
    auto* button = window.add(new VElevatedButton(QStringLiteral("Academic & Research Profile"), nothing));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(test::accessibleName(button), "Academic & Research Profile");
}

// The smallest item the paged list can show here: the callbacks read only the title.
struct Paper {
    qint64 id;
    QString title;
};

TEST(PagedListRows, AreReadByTheirOwnWords)
{
    ThemedWindow window;
    AppInternetConnectionCubit connectivity(std::make_shared<SilentConnection>(), 0ms);
    PagingController<Paper> controller(0);
    // The rows paint nothing, so the words read below can come only from `text`, not from anything
    // drawn.
    VPagedRows<Paper> rows{.height = [](const Paper&, int, int) { return 40; },
                           .paint = [](QPainter&, const VPagedRowContext&, const Paper&, int) {},
                           .text = [](const Paper& paper, int) { return paper.title; }};
    auto* list = window.add(new VInfiniteScrolling(
        controller, rows,
        {.fetchPage = [](PageFetch) {},
         .name = [](const AppLocalizations&) { return QStringLiteral("Papers"); },
         .noMoreItemsBuilder = [] { return new VLabel(QStringLiteral("That is all"), TextStyle{}, std::nullopt); }},
        connectivity));
    // fetchPage does nothing, so the page is put in by hand. Adding it as the last one ends the
    // paging, and the footer from noMoreItemsBuilder appears after the two rows.
    controller.appendLastPage({{1, QStringLiteral("Sampling design")}, {2, QStringLiteral("Open peer review")}});
    ASSERT_TRUE(window.showReady());

    // The inner list view is asked, not the scrolling widget around it: that is where the name and
    // the rows are exposed.
    QAccessibleInterface* view = accessibleOf(list->listView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "Papers");
    EXPECT_EQ(view->role(), QAccessible::List);
    QStringList read;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* row = view->child(i);
        // A child may be null or something other than a row, so only list items are collected. The
        // footer counts as one too, which makes three entries for two papers.
        if (row && row->role() == QAccessible::ListItem) {
            read << row->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(read, QStringList({QStringLiteral("Sampling design"), QStringLiteral("Open peer review"),
                                 QStringLiteral("That is all")}))
        << "the rows, then the footer's words";
}

} // namespace
} // namespace velmora
