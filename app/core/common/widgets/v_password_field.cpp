/*
 * Sets up two ready-made kinds of text form field, one for passwords and one for e-mail addresses.
 * Both hand their options to the base class, which does the editing and checking. The password
 * field adds an eye button as its suffix: a click flips the base's obscured state, and
 * describeToggle() then derives the icon, tooltip and accessible name from that state. The same
 * step runs again when the field is shown or the language changes.
 */
#include "core/common/widgets/v_password_field.h"

#include "core/common/widgets/v_icon_button.h"
#include "core/l10n/core_texts.h"
#include "l10n/l10n_helper.h"

#include <QEvent>

namespace velmora {

namespace {

constexpr qreal kEyeSize = 20;
constexpr qreal kEyePadding = 6;
// The icon stands for what a click will do, not for the present state: "visibility" while the text
// is hidden.
const QString kHiddenEye = QStringLiteral("visibility");
const QString kShownEye = QStringLiteral("visibility_off");

// Made without a parent or a name: the base constructor receives it as the suffix, and
// describeToggle() names it later.
VIconButton* makeToggle()
{
    auto* toggle =
        new VIconButton(kHiddenEye, kEyeSize, ThemeColor(&ColorScheme::onSurfaceVariant), QString(), nullptr, kEyePadding);
    // A click on the eye leaves the focus in the field; the keyboard still reaches it with Tab.
    toggle->setFocusPolicy(Qt::TabFocus);
    return toggle;
}

} // namespace

VPasswordField::VPasswordField(VPasswordFieldOptions options, QWidget* parent)
    : VTextFormField(
          {
              .initialValue = std::move(options.initialValue),
              .label = std::move(options.label),
              .suffix = makeToggle(),
              .obscureText = true,
              .keyboardType = VKeyboardType::visiblePassword,
              .onChanged = std::move(options.onChanged),
              .validator = helpers::passwordValidator,
              .onFieldSubmitted = std::move(options.onFieldSubmitted),
              // Shown or hidden, a password stays on one line.
              .maxLines = 1,
          },
          parent)
{
    // The button is created inside the base's argument list, before toggle_ can be assigned, so it
    // is looked up afterwards. findChild() returns the first match, so a second VIconButton in the
    // field could be picked instead.
    toggle_ = findChild<VIconButton*>();
    connect(toggle_, &QAbstractButton::clicked, this, &VPasswordField::toggle);
    describeToggle();
}

void VPasswordField::toggle()
{
    setObscured(!isObscured());
    // Must follow setObscured(), because it reads the new state.
    describeToggle();
}

void VPasswordField::describeToggle()
{
    const CoreTexts& texts = l10n(this).core();
    toggle_->setIconName(isObscured() ? kHiddenEye : kShownEye);
    const QString name = isObscured() ? texts.passwordFieldShow() : texts.passwordFieldHide();
    toggle_->setAccessibleName(name);
    toggle_->setToolTip(name);
}

void VPasswordField::changeEvent(QEvent* event)
{
    VTextFormField::changeEvent(event);
    // The tooltip and accessible name are stored as plain strings on the button, so they stay in
    // the old language until set again.
    if (event->type() == QEvent::LanguageChange) {
        describeToggle();
    }
}

void VPasswordField::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and reads that window's texts.
    describeToggle();
    VTextFormField::showEvent(event);
}

// A validator from the caller replaces the e-mail check rather than adding to it. The explicit
// FieldValidator gives both branches of the choice one type.
VEmailField::VEmailField(VEmailFieldOptions options, QWidget* parent)
    : VTextFormField(
          {
              .initialValue = std::move(options.initialValue),
              .label = std::move(options.label),
              .hint = std::move(options.hint),
              .keyboardType = VKeyboardType::email,
              .onChanged = std::move(options.onChanged),
              .validator = options.validator ? std::move(options.validator) : helpers::FieldValidator(helpers::emailValidator),
              .onFieldSubmitted = std::move(options.onFieldSubmitted),
          },
          parent)
{
}

} // namespace velmora
