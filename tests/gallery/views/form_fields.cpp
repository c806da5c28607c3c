// Form fields: a form with the e-mail and password fields, errors shown; a field of several lines,
// a read-only one and one with the keyboard focus.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_text_form_field.h"

#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// The view is registered while the program's constants are initialised, and its widgets are built
// later, when the builder runs with a context. The builder sets the form and the loose fields on
// one sheet, and queues in whenShown the steps that act on finished widgets: validation, the
// visibility toggle and the focus.
const bool registered = add(QStringLiteral("form_fields"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);

    auto* form = new VForm;
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(16);
    auto* email = new VEmailField({.initialValue = s.badEmail, .label = s.emailLabel, .hint = s.emailHint}, form);
    auto* password = new VPasswordField({.initialValue = QStringLiteral("short"), .label = s.passwordLabel}, form);
    auto* shown = new VPasswordField({.initialValue = QStringLiteral("correct horse"), .label = s.passwordLabel}, form);
    formLayout->addWidget(email);
    formLayout->addWidget(password);
    formLayout->addWidget(shown);
    // Building the fields shows no errors; validate() brings them out. The pointers are captured
    // by value because the builder's locals are gone when this runs.
    c.whenShown.push_back([form, shown] {
        form->validate();
        shown->visibilityToggle()->click();
    });
    sheet->section(QStringLiteral("VForm · VEmailField · VPasswordField"), form);

    auto* focused = new VTextFormField({.label = s.emailLabel, .hint = s.emailHint});
    sheet->section(QStringLiteral("VTextFormField"),
                   column({
                       row({focused, new VTextFormField({.hint = s.searchHint})}, true),
                       new VTextFormField({.initialValue = s.notes, .label = s.notesLabel, .minLines = 3}),
                       new VTextFormField({.initialValue = s.program, .label = s.programLabel, .readOnly = true}),
                   },
                          16));
    // The tab reason presents the focus as coming from the keyboard, which a widget may draw
    // differently from a mouse click.
    c.whenShown.push_back([focused] { focused->setFocus(Qt::TabFocusReason); });
    return sheet;
});

} // namespace
} // namespace velmora::gallery
