/*
 * Builds two variants of one dialog side by side in the same column and shows exactly one of them
 * for each state the bloc reports. The confirm variant is the default, and the other appears only
 * for a state that names this dialog's address as taken. Buttons do no work of their own: each
 * calls one of the actions handed in by the page. Words are filled in by translation callbacks,
 * one for each variant, so the widgets are created empty.
 */
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_underlined_text.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

// The address in a framed box, bold in the primary colour.
VSurface* framedEmail(const QString& email, QWidget* parent)
{
    // The frame belongs to the parent, and the label and layout belong to the frame, so the caller
    // has nothing to delete. The fill and border are the same primary colour at 6 and 40 percent
    // opacity.
    auto* frame = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.06),
                                .border = ThemeColor(&ColorScheme::primary).withOpacity(0.4),
                                .radius = tokens::radiusSmall},
                               parent);
    auto* label = new VLabel(email, textTheme().bodyLarge.withWeight(700), ThemeColor(&ComponentColors::primaryText), frame);
    label->setObjectName(QStringLiteral("confirmedEmail"));
    label->setAlignment(Qt::AlignCenter);
    // Lets a long address break where the label can wrap it, as the dialog does not grow past its
    // maximum width.
    label->setWordWrap(true);
    auto* column = new QVBoxLayout(frame);
    const int vertical = qRound(tokens::spaceMd);
    const int horizontal = qRound(tokens::spaceLg);
    column->setContentsMargins(horizontal, vertical, horizontal, vertical);
    column->addWidget(label);
    return frame;
}

// Returns the label it was given, so a new label can be set up and kept in one expression.
VLabel* centred(VLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

SignupConfirmationDialog::SignupConfirmationDialog(std::shared_ptr<AuthBloc> bloc, QString email, Actions actions,
                                                   QWidget* parent)
    : QWidget(parent), email_(std::move(email)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("signupConfirmation"));
    setMaximumWidth(kMaxWidth);
    // As wide as the narrowest standard dialog allows, whatever the address's length.
    setMinimumWidth(kMinWidth);
    // Both variants are built before the bloc is bound, since the callback below uses both of them
    // and the create button. The address is already stored by then, and buildConfirm() puts it in
    // its frame.
    confirm_ = buildConfirm();
    inUse_ = buildInUse();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(confirm_);
    column->addWidget(inUse_);
    bloc->bind(this, [this](const AuthBloc::StatePtr& state) {
        // The cast gives null for every other kind of state, so those lead back to the confirm
        // variant. An answer about a different address does too, because the state's e-mail must
        // equal the dialog's.
        const auto* exists = dynamic_cast<const AuthAccountExistSuccess*>(state.get());
        const bool inUse = exists && exists->exists && exists->email == email_;
        // A hidden widget takes no room in the layout, so the column is only as high as the
        // variant on show.
        inUse_->setVisible(inUse);
        confirm_->setVisible(!inUse);
        // Set on every state and not just on loading, so the spinner ends with the first state
        // that is no longer loading, whether it brought success or failure.
        create_->setLoading(dynamic_cast<const AuthLoading*>(state.get()) != nullptr);
    });
}

bool SignupConfirmationDialog::showsEmailInUse() const
{
    // Asks isHidden() rather than isVisible(), so the answer is right even while the dialog itself
    // is not on screen.
    return !inUse_->isHidden();
}

QWidget* SignupConfirmationDialog::buildConfirm()
{
    auto* variant = new QWidget(this);
    variant->setObjectName(QStringLiteral("confirmVariant"));
    auto* title = centred(new VLabel(QString(), textTheme().titleLarge, std::nullopt, variant));
    auto* line = centred(
        new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), variant));
    // The action is called without a check, here and in the other buttons, so the page must fill
    // in all four: calling an empty std::function throws. The button is kept in a member because
    // the state callback switches its spinner.
    create_ = new VElevatedButton(QString(), [this] { actions_.signup(); }, {}, variant);
    create_->setObjectName(QStringLiteral("createAccount"));
    auto* change = new VTextButton(QString(), [this] { actions_.changeEmail(); }, {.alignment = Qt::AlignCenter},
                                   variant);
    change->setObjectName(QStringLiteral("changeEmail"));

    auto* column = new QVBoxLayout(variant);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout's own spacing is off because the gaps differ from row to row and are added one by
    // one.
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(framedEmail(email_, variant));
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(line);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(create_);
    column->addSpacing(qRound(tokens::spaceSm));
    // The alignment keeps this button at its own width in the middle, while the button above it
    // fills the column.
    column->addWidget(change, 0, Qt::AlignHCenter);
    keepTranslated(variant, [title, line, change, this](const AppLocalizations& texts) {
        title->setText(texts.auth().signUpDialogTitle());
        line->setText(texts.auth().signUpDialogLine());
        create_->setText(texts.auth().signUpButton());
        change->setText(texts.auth().signUpDialogChangeEmail());
    });
    return variant;
}

QWidget* SignupConfirmationDialog::buildInUse()
{
    auto* variant = new QWidget(this);
    variant->setObjectName(QStringLiteral("inUseVariant"));
    auto* title = centred(new VLabel(QString(), textTheme().titleLarge, std::nullopt, variant));
    auto* text = centred(
        new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), variant));
    // Kept local, unlike the create button: nothing outside this method changes it once it is
    // built, apart from the translation callback that holds its pointer.
    auto* signin = new VElevatedButton(QString(), [this] { actions_.signin(); }, {}, variant);
    signin->setObjectName(QStringLiteral("inUseSignIn"));
    auto* divider = new VDivider({}, variant);
    auto* retry = new VUnderlinedText(QString(), [this] { actions_.tryAnotherEmail(); },
                                      {.text = textTheme().bodyLarge.withWeight(700),
                                       .color = ThemeColor(&ColorScheme::primary)},
                                      variant);
    retry->setObjectName(QStringLiteral("tryAnotherEmail"));

    auto* column = new QVBoxLayout(variant);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceMd));
    column->addWidget(text);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(signin);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(divider);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    // Needs no access to the dialog, since every widget it fills is captured here.
    keepTranslated(variant, [title, text, signin, divider, retry](const AppLocalizations& texts) {
        title->setText(texts.auth().signUpInUseTitle());
        text->setText(texts.auth().signUpInUseText());
        signin->setText(texts.auth().signUpSignIn());
        divider->setText(texts.auth().signUpInUseDivider());
        retry->setText(texts.auth().signUpInUseRetry());
    });
    return variant;
}

} // namespace velmora
