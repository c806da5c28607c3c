/*
 * Builds the two fields, the button and the column that a sign-in style page is made of, and keeps
 * the typed texts as the one source for what the button may do. Construction comes in two steps:
 * the constructor makes the frame and the fields, then layOut() makes the button and stacks
 * everything. Each edit stores its text and goes through updateButton(), while Enter in a field
 * validates the form and calls the page's submit callback directly.
 */
#include "features/auth/presentation/pages/credentials_form.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/credentials.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QVBoxLayout>

namespace velmora {

// options_ is declared before frame_, so it is already filled when the frame is built from its
// title and connectivity.
CredentialsForm::CredentialsForm(QWidget* page, Options options)
    : QObject(page), options_(std::move(options)), page_(page), frame_(new AuthFormFrame(options_.title, options_.services.connectivity, page))
{
    // The text handed over is ignored: the page reads email() and password(), which the change
    // handlers keep current.
    const auto submitFromField = [this](const QString&) {
        if (form()->validate()) {
            options_.submit();
        }
    };
    email_ = new VEmailField({.onChanged =
                                  [this](const QString& text) {
                                      // Stored first, because updateButton() judges the stored
                                      // texts and not the fields.
                                      emailText_ = text;
                                      updateButton();
                                  },
                              .onFieldSubmitted = submitFromField},
                             form());
    password_ = new VPasswordField({.onChanged =
                                        [this](const QString& text) {
                                            passwordText_ = text;
                                            updateButton();
                                        },
                                    .onFieldSubmitted = submitFromField},
                                   form());

    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);
}

VForm* CredentialsForm::form() const
{
    return frame_->form();
}

void CredentialsForm::layOut(QWidget* underPassword)
{
    button_ = new VElevatedButton(QString(), nullptr, {}, form());
    button_->setObjectName(options_.buttonName);
    invitation_ = new InvitationLine([this] {
        // Looked up at the click, not when the line is made; without a router the click does
        // nothing.
        if (AppRouter* router = AppRouter::of(page_)) {
            router->replace(options_.otherPage);
        }
    }, form());

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(email_);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(password_);
    // With a widget under the password the large gap is split, so that widget stays close to its
    // field: spaceXs above it and spaceLg below. Otherwise one spaceXxl gap leads to the button.
    if (underPassword) {
        column->addSpacing(qRound(tokens::spaceXs));
        column->addWidget(underPassword, 0, Qt::AlignRight);
        column->addSpacing(qRound(tokens::spaceLg));
    } else {
        column->addSpacing(qRound(tokens::spaceXxl));
    }
    column->addWidget(button_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new VTermsPrivacyPolicy({.config = options_.services.config}, form()));
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(invitation_);

    // Sets only the texts both pages have in common; the button was made with an empty text and
    // gets none here.
    keepTranslated(frame_, [this](const AppLocalizations& texts) {
        email_->setLabel(texts.auth().authEmailLabel());
        email_->setHint(texts.auth().authEmailHint());
        password_->setLabel(texts.auth().authPasswordLabel());
    });
}

void CredentialsForm::updateButton()
{
    // The fields exist before the button does, so an edit made before layOut() ends here.
    if (!button_) {
        return;
    }
    // A null callback is what makes the button unpressable, so no separate enabled flag has to be
    // kept in step.
    button_->setOnPressed(canSignIn(texts(), emailText_, passwordText_) ? options_.submit : nullptr);
}

void CredentialsForm::clearFieldFocus()
{
    // Focus is looked up for the whole application, so the ancestor test keeps a field in another
    // page or window from losing it.
    if (QWidget* focused = QApplication::focusWidget(); focused && page_->isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

void CredentialsForm::showError(const QString& message)
{
    frame_->showError(message);
}

const AppLocalizations& CredentialsForm::texts() const
{
    // This object is no widget, so the texts are looked up through the page.
    return l10n(page_);
}

} // namespace velmora
