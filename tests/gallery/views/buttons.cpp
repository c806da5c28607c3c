// Buttons: the primary button in its states and with icons, text buttons, the underlined link and
// the icon button.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_underlined_text.h"
#include "core/theme/app_theme.h"

namespace velmora::gallery {
namespace {

// Sets out three sections of button widgets that share this one callback, so clicking them in the
// gallery has no effect. Passing it is not the same as passing nullptr: a button without a
// callback is a state of its own, and the sheet shows both. Loading is switched on while the sheet
// is built, whereas keyboard focus is left to a callback in whenShown, because a widget in a
// window that is not yet on display cannot take the focus.
const auto nothing = [] {};

// The builder can use the shared callback without capturing it, because that object has static
// storage.
const bool registered = add(QStringLiteral("buttons"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);

    // Kept in a variable because the focus callback below needs the button after it has gone into
    // the row.
    auto* focused = new VElevatedButton(s.continueLabel, nothing, {.icon = QStringLiteral("arrow_forward"),
                                                                   .iconPosition = VElevatedButtonIconPosition::end});
    auto* loading = new VElevatedButton(s.saving, nothing);
    loading->setLoading(true);
    // The button with nullptr repeats the label of the focused one, so the two can be compared.
    // These buttons are built without a parent and depend on row, column and section to take them
    // in.
    sheet->section(QStringLiteral("VElevatedButton"),
                   column({
                       new VElevatedButton(s.signIn, nothing),
                       row({new VElevatedButton(s.subscribe, nothing, {.icon = QStringLiteral("workspace_premium")}),
                            focused},
                           true),
                       row({new VElevatedButton(s.continueLabel, nullptr), loading,
                            new VElevatedButton(s.tagPaid, nothing,
                                                {.icon = QStringLiteral("check"),
                                                 .backgroundColor = ThemeColor(&CustomColors::success),
                                                 .foregroundColor = ThemeColor(&CustomColors::onSuccess)})},
                           true),
                   }));
    // The Tab reason makes this count as keyboard focus, which a widget can tell apart from focus
    // gained by a mouse click or a plain call.
    c.whenShown.push_back([focused] { focused->setFocus(Qt::TabFocusReason); });


    // Right alignment shows only where a button has more width than its content needs, so the last
    // one stands directly in the column and not in the row with the others.
    sheet->section(QStringLiteral("VTextButton"),
                   column({
                       row({new VTextButton(s.forgotPassword, nothing), new VTextButton(s.viewAll, nothing),
                            new VTextButton(s.back, nothing, {.icon = QStringLiteral("arrow_back")}),
                            new VTextButton(s.continueLabel, nullptr)}),
                       new VTextButton(s.viewAll, nothing,
                                       {.icon = QStringLiteral("chevron_right"),
                                        .iconPosition = VTextButtonIconPosition::end,
                                        .alignment = Qt::AlignRight}),
                   }));

    // The theme is const, so withWeight(600) below hands back a changed style and leaves
    // titleMedium as it was.
    const TextTheme text = AppTheme::buildTextTheme();
    // The first link keeps the default colours. The second sets the text and the line under it
    // separately, to primary and accent, which shows that the two are independent.
    sheet->section(QStringLiteral("VUnderlinedText · VIconButton"),
                   row({new VUnderlinedText(s.forgotPassword, nothing, {.text = text.bodyMedium}),
                        new VUnderlinedText(s.viewAll, nothing,
                                            {.text = text.titleMedium.withWeight(600),
                                             .color = ThemeColor(&ColorScheme::primary),
                                             .decorationColor = ThemeColor(&CustomColors::accent)}),
                        new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface), s.back),
                        new VIconButton(QStringLiteral("refresh"), 24, ThemeColor(&ColorScheme::primary), s.back)},
                       false, 32));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
