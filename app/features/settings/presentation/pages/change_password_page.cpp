/*
 * Builds the password form and turns a submit into one SettingsChangePassword event for the shared
 * SettingsBloc. The constructor lays out the fields, the Save and spinner stack and the page
 * frame, then subscribes to the bloc's states and to language changes. Save and a submit from a
 * field both lead to changePassword(), which validates, marks the page busy and sends; the success
 * or failure state later shows a toast and ends the busy time. busy_ spans that whole round trip,
 * so a second submit in between is dropped.
 */
#include "features/settings/presentation/pages/change_password_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "core/utils/secret.h"
#include "core/utils/validators.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/widgets/page_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kLoaderSize = 25;
constexpr qreal kLoaderLine = 2.5;
constexpr int kLabelGap = 5;

} // namespace

ChangePasswordPage::ChangePasswordPage(std::shared_ptr<SettingsBloc> settings,
                                       std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("changePasswordPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    form_ = new QWidget;
    // addField() reaches this layout through form_->layout(), so form_ and its layout must exist
    // before the first field is added.
    auto* fields = new QVBoxLayout(form_);
    fields->setContentsMargins(0, qRound(tokens::spaceXl), 0, qRound(tokens::spaceXxl));
    fields->setSpacing(0);
    oldPassword_ = addField(QStringLiteral("oldPassword"), oldLabel_);
    newPassword_ = addField(QStringLiteral("newPassword"), newLabel_);
    confirmPassword_ = addField(QStringLiteral("confirmPassword"), confirmLabel_);
    fields->addStretch(1);

    auto* body = new ResponsiveScroll(centredColumn(form_, tokens::contentNarrow));

    // Save, or the spinner in its place while the change runs.
    saveAction_ = new QWidget;
    auto* saveStack = new QStackedLayout(saveAction_);
    save_ = new VTextButton(QString(), [this] { changePassword(); });
    save_->setObjectName(QStringLiteral("save"));
    auto* spinnerBox = new QWidget;
    auto* spinnerRow = new QVBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    saving_ = new VLoader(kLoaderLine, kLoaderSize);
    saving_->setObjectName(QStringLiteral("saving"));
    spinnerRow->addWidget(saving_, 0, Qt::AlignCenter);
    // The order fixes the indexes setBusy() uses: 0 is Save, 1 is the spinner.
    saveStack->addWidget(save_);
    saveStack->addWidget(spinnerBox);

    // States are told apart by their type; Loading and the states of other settings operations
    // match neither branch and change nothing.
    settings_->listen(this, [this](const SettingsBloc::StatePtr& state) {
        if (dynamic_cast<const SettingsChangePasswordSuccess*>(state.get())) {
            helpers::notifyUser(this, l10n(this).settings().changePasswordSuccess(), {.type = FlushBarType::success});
            setBusy(false);
        } else if (const auto* failed = dynamic_cast<const SettingsChangePasswordFailure*>(state.get())) {
            helpers::notifyUser(this, failureText(failed->failure, l10n(this)));
            setBusy(false);
        }
    });

    layout->addWidget(
        new VLayout(body, {.title = &SettingsTexts::changePasswordTitle,
                           .actions = {saveAction_},
                           .alignment = {},
                           .connectivity = std::move(connectivity)}));
    // Registered after the widgets exist, because retranslate() uses the labels, the fields and
    // save_ without null checks.
    keepTranslated(this, [this](const AppLocalizations& texts) { retranslate(texts); });
}

VTextFormField* ChangePasswordPage::addField(const QString& name, VLabel*& label)
{
    auto* rows = static_cast<QVBoxLayout*>(form_->layout());
    // No gap above the first field, as the layout is still empty then. After one call it holds
    // three items (label, gap, field), so the second call starts with the separating space.
    if (rows->count() > 0) {
        rows->addSpacing(qRound(tokens::spaceLg));
    }
    label = new VLabel(QString(), componentText().fieldLabel.withWeight(600), ThemeColor(&ColorScheme::onSurface), form_);
    rows->addWidget(label);
    rows->addSpacing(kLabelGap);
    helpers::FieldValidator validator = helpers::passwordValidator;
    if (name == u"confirmPassword") {
        // Reads newPassword_ when the check runs, not when the field is built, so the confirmation
        // is compared with what the new field holds at that moment.
        validator = [this](const AppLocalizations& texts, const std::optional<QString>& text) {
            return helpers::confirmedValidator(texts, text, newPassword_->text());
        };
    }
    auto* field = new VTextFormField({.obscureText = true,
                                      .keyboardType = VKeyboardType::text,
                                      .validator = std::move(validator),
                                      .onFieldSubmitted = [this](const QString&) { changePassword(); },
                                      .maxLines = 1},
                                     form_);
    field->setObjectName(name);
    rows->addWidget(field);
    return field;
}

void ChangePasswordPage::retranslate(const AppLocalizations& texts)
{
    oldLabel_->setText(texts.settings().changePasswordOld());
    newLabel_->setText(texts.settings().changePasswordNew());
    confirmLabel_->setText(texts.settings().changePasswordConfirm());
    oldPassword_->editor()->setAccessibleName(texts.settings().changePasswordOld());
    newPassword_->editor()->setAccessibleName(texts.settings().changePasswordNew());
    confirmPassword_->editor()->setAccessibleName(texts.settings().changePasswordConfirm());
    save_->setText(texts.settings().changePasswordSave());
    // The new text may need another width, so the layout is told to ask for the size again.
    save_->updateGeometry();
}

void ChangePasswordPage::setBusy(bool busy)
{
    busy_ = busy;
    static_cast<QStackedLayout*>(saveAction_->layout())->setCurrentIndex(busy ? 1 : 0);
    save_->setEnabled(!busy);
}

// The three fields are checked together, each showing its own message; the passwords go as typed.
void ChangePasswordPage::changePassword()
{
    // Save is disabled while busy, but the fields can still submit, so this check is what keeps a
    // second change from being sent.
    if (busy_) {
        return;
    }
    // Each result is stored first: chaining the calls with && would stop at the first refusal and
    // leave the later fields without their messages.
    const bool oldAccepted = oldPassword_->validate();
    const bool newAccepted = newPassword_->validate();
    const bool confirmAccepted = confirmPassword_->validate();
    if (!oldAccepted || !newAccepted || !confirmAccepted) {
        return;
    }
    // Busy is set before sending, so an answer that arrives during add() is not overwritten by a
    // late setBusy(true).
    setBusy(true);
    // The confirmation is compared on this page and is not sent.
    settings_->add<SettingsChangePassword>(Secret(oldPassword_->text()), Secret(newPassword_->text()));
}

} // namespace velmora
