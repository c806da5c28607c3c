// The painted controls at rest, under the pointer and pressed, side by side, so their state layers
// can be compared: the buttons, the icon button, a tap area, a settings row, the academic link, the
// collapsible section's header, the language pill and the Google button.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_collapsible_section.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "features/auth/presentation/widgets/language_selector.h"
#include "features/settings/presentation/widgets/academic_profile_link.h"
#include "features/settings/presentation/widgets/settings_tile.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHoverEvent>

#include <functional>

namespace velmora::gallery {
namespace {

// Each control is built three times by states(), which hands each copy's button to show() with the
// state for its place in the row. A real pointer can be over just one control at a time, so show()
// imitates it with synthetic events. These are queued in whenShown instead of being sent while the
// sheet is built. The builder at the end supplies a factory for each control and, where the
// control is not itself a button, a way to find the button in it.
const auto nothing = [] {};

// The order matters: states() casts its loop index to this type, so 0 is rest, 1 hovered and 2
// pressed.
enum class Shown { rest, hovered, pressed };

// Puts `button` in the state the picture shows, as the pointer would: under the pointer it gets
// the enter and hover events a real pointer sends; pressed it is also held down.
void show(const Context& c, QAbstractButton* button, Shown state)
{
    if (state == Shown::rest) {
        return;
    }
    // Deferred because the button's rectangle and global position are final only after layout.
    // Button and state are copied, as this outlives the call.
    c.whenShown.push_back([button, state] {
        // underMouse() reads this attribute, and QStyleOption::initFrom() turns it into
        // State_MouseOver. It is set before the events so that their handlers already see it.
        button->setAttribute(Qt::WA_UnderMouse);
        // Converted to QRectF first for the exact middle: a 40 by 20 button gives (20, 10), where
        // QRect::center() rounds to (19, 9).
        const QPointF inside = QRectF(button->rect()).center();
        QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
        QCoreApplication::sendEvent(button, &enter);
        // The old position (-1, -1) lies outside the button, so the move reads as an entry.
        QHoverEvent hover(QEvent::HoverEnter, inside, button->mapToGlobal(inside), QPointF(-1, -1));
        QCoreApplication::sendEvent(button, &hover);
        // setDown() changes the look without emitting pressed() or clicked(), so no action runs.
        // The hover events above were sent too, as a held button is also under the pointer.
        if (state == Shown::pressed) {
            button->setDown(true);
        }
        button->update();
    });
}

// Three of the same control: at rest, hovered, pressed.
QWidget* states(const Context& c, const std::function<QWidget*()>& make,
                const std::function<QAbstractButton*(QWidget*)>& buttonOf = {}, bool stretch = false)
{
    QWidget* views[3];
    for (int i = 0; i < 3; ++i) {
        views[i] = make();
        // Without buttonOf the control itself must be a QAbstractButton. If neither way yields
        // one, the pointer is null and that copy stays at rest.
        QAbstractButton* button = buttonOf ? buttonOf(views[i]) : qobject_cast<QAbstractButton*>(views[i]);
        if (button) {
            show(c, button, Shown(i));
        }
    }
    return row({views[0], views[1], views[2]}, stretch);
}

const bool registered = add(QStringLiteral("interaction_states"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);

    // The factories may capture by reference because states() calls them before it returns; only
    // the lambdas queued by show() run later.
    sheet->section(QStringLiteral("VElevatedButton · rest, hovered, pressed"),
                   states(c, [&] { return new VElevatedButton(s.continueLabel, nothing); }));
    sheet->section(QStringLiteral("VOutlinedButton · rest, hovered, pressed"),
                   states(c, [&] { return new VOutlinedButton(s.back, nothing); }));
    sheet->section(QStringLiteral("VIconButton · rest, hovered, pressed"), states(c, [&] {
                       return new VIconButton(QStringLiteral("refresh"), 24, ThemeColor(&ColorScheme::primary), s.back);
                   }));
    sheet->section(QStringLiteral("VTapArea · rest, hovered, pressed"), states(c, [&] {
                       auto* area = new VTapArea(nothing, {.radius = 12,
                                                           .background = ThemeColor(&ColorScheme::surfaceContainer)});
                       // The tap area is given no content by its constructor call, so a padded
                       // label inside it gives it a size and something to show the state layer
                       // against.
                       auto* box = new QHBoxLayout(area);
                       box->setContentsMargins(16, 12, 16, 12);
                       box->addWidget(new VLabel(s.viewAll, textTheme().bodyMedium, std::nullopt, area));
                       return area;
                   }));
    sheet->section(QStringLiteral("SettingsTile · rest, hovered, pressed"), states(
                       c,
                       [&] {
                           auto* tile = new SettingsTile(QStringLiteral("language"), nothing);
                           tile->setTexts(s.viewAll, s.continueLabel);
                           tile->setMinimumWidth(240);
                           return tile;
                       },
                       {}, true));
    sheet->section(QStringLiteral("AcademicProfileLink · rest, hovered, pressed"), states(
                       c,
                       [&] {
                           auto* link = new AcademicProfileLink;
                           link->setTexts(s.viewAll, s.continueLabel);
                           return link;
                       },
                       {}, true));
    // The section is a container, so the events must go to the button inside it. Its content here
    // is a plain label, which findChild() cannot mistake for that button.
    sheet->section(QStringLiteral("VCollapsibleSection · rest, hovered, pressed"), states(
                       c,
                       [&] {
                           return new VCollapsibleSection(
                               s.viewAll, {new VLabel(s.continueLabel, textTheme().bodyMedium, std::nullopt)});
                       },
                       [](QWidget* section) { return section->findChild<QAbstractButton*>(); }, true));
    sheet->section(QStringLiteral("LanguageSelector · rest, hovered, pressed"),
                   states(c, [] { return new LanguageSelector; }));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
