// The forgot-password, new-password and e-mail verification pages, each in a narrow window (below the
// 800-pixel breakpoint) and a wide one, with the sheet and the dialogs they open.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/data/box_store.h"
#include "core/theme/theme_controller.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/auth/presentation/widgets/account_dialog_content.h"
#include "features/auth/presentation/widgets/account_not_found_sheet.h"
#include "features/auth/presentation/widgets/verification_code_input.h"
#include "l10n/app_localizations.h"

#include "core/common/widgets/v_password_field.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// The two widths lie on either side of the breakpoint: 420 is well below 800, and 816 is 16 above
// it. Keep them so, or the narrow and wide sections would show the same layout.
constexpr QSize kNarrow(420, 760);
constexpr QSize kWide(816, 700);

// A state holder that is never asked for anything: the pages as they stand before a request.
std::shared_ptr<AuthBloc> idleBloc()
{
    // Only the user holder is set and the use cases are left out, so the actions in this file type
    // or open a presenter but do not submit a form. Each call makes a new state holder, so no
    // state passes from one picture to the next.
    return std::make_shared<AuthBloc>(
        AuthBloc::Dependencies{.users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>())});
}

// The page made by `page` in a window of `size`, after `act` (typing, a presenter), pictured settled.
QWidget* pictured(const Context& c, QSize size, const std::function<QWidget*()>& page,
                  const std::function<void(QWidget* window)>& act = {})
{
    // The window lives on the stack and is destroyed on return, taking the page with it. What the
    // caller gets is a parentless label holding the finished image, so no live page remains in the
    // gallery.
    QWidget window;
    // Must be set before show(): the window then counts as visible and is laid out, without
    // appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // Theme, texts and locale are given to the window before page() runs, so the page finds them
    // in place when it joins the window. Child widgets inherit the window's locale.
    new ThemeController(&window, c.brightness);
    const QString language = c.texts.localeName();
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    window.setLocale(QLocale(language));
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // The page is made without a parent; adding it to the layout makes the window its owner.
    column->addWidget(page());
    window.resize(size);
    window.show();
    // Lets the pending show and layout events run first, so that the action works on a page that
    // already has its final size.
    QCoreApplication::processEvents();
    // An empty std::function throws when called, and the argument is empty for pages pictured as
    // they open.
    if (act) {
        act(&window);
    }
    // Comes after the action, since that is what opens a sheet or dialog. Without settling, the
    // grab could catch it partway through its entrance.
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    QCoreApplication::processEvents();
    auto* picture = new QLabel;
    // The grabbed pixmap uses the screen's pixel ratio, while the label is sized in logical
    // pixels. At a ratio of 2 the narrow window gives 840 by 1520 pixels, and the label still
    // measures 420 by 760.
    const QPixmap shot = window.grab();
    picture->setPixmap(shot);
    picture->setFixedSize(shot.deviceIndependentSize().toSize());
    return picture;
}

// The cast is unchecked, so the field must really be a VTextFormField or derive from it. Key
// clicks go through the editor's normal key handling, as a person's typing would, and the editor
// keeps the focus, so the field filled last is pictured focused.
void typeInto(QWidget* field, const QString& text)
{
    QWidget* editor = static_cast<VTextFormField*>(field)->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

QWidget* forgotPage()
{
    return new ForgotPasswordPage(idleBloc(), {});
}

// Looks the page up in the window because pictured creates it and keeps no pointer for the action.
// The page must already be in the window, or findChild returns null.
void typeAddress(QWidget* window)
{
    typeInto(window->findChild<ForgotPasswordPage*>()->emailField(), QStringLiteral("amara@velmora.test"));
}

// Types the address first, so the page behind shows the same one the sheet names. The result of
// the call is not waited for: the function returns with the sheet open, and pictured settles it.
void showNotFound(QWidget* window)
{
    typeAddress(window);
    auto* page = window->findChild<ForgotPasswordPage*>();
    [[maybe_unused]] auto shown = vShowModalBottomSheet(
        new AccountNotFoundSheet(QStringLiteral("amara@velmora.test"), {}, page), page,
        {.enableDrag = true, .heightFactor = 0.65, .isDismissible = true, .padding = QMargins(0, 16, 0, 8)});
}

QWidget* resetPage()
{
    return new ResetPasswordPage(Secret(QStringLiteral("sample-token")), idleBloc(), {});
}

// Both fields get the same text, so the confirmation matches. The focus ends in the confirmation
// field.
void typePasswords(QWidget* window)
{
    auto* page = window->findChild<ResetPasswordPage*>();
    typeInto(page->passwordField(), QStringLiteral("Velmora-2026"));
    typeInto(page->confirmationField(), QStringLiteral("Velmora-2026"));
}

// The flag decides whether the page receives a token: true passes one for the reset flow, and
// false passes an empty optional for the sign-up flow.
QWidget* verifyPage(bool reset)
{
    return new VerifyAccountPage({.email = QStringLiteral("amara@velmora.test"),
                                  .signupToken = reset ? std::optional(QStringLiteral("sample-token")) : std::nullopt},
                                 idleBloc(), {});
}

// The four digits are set through the controller in one go, not by key clicks, so the focus is
// placed separately afterwards.
void typeCode(QWidget* window)
{
    window->findChild<VerifyAccountPage*>()->controller()->setText(QStringLiteral("4821"));
    window->findChild<VerifyAccountPage*>()->codeInput()->box(4)->setFocus();
}

// Opens the dialog directly over the window, without any request having succeeded, so the idle
// state holder is enough. Its action does nothing.
void showOutcome(QWidget* window, const QString& picture, const QString& title, const QString& line,
                 const QString& action)
{
    [[maybe_unused]] auto shown = vShowAlertDialog(
        buildAccountDialogContent({.picture = picture, .title = title, .line = line, .action = action,
                                   .onAction = [](QWidget*) {}}),
        window);
}

const bool passwordPages = add(QStringLiteral("password_pages"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("ForgotPasswordPage · narrow, an address typed"),
                   pictured(c, kNarrow, forgotPage, typeAddress));
    sheet->section(QStringLiteral("ForgotPasswordPage · wide"), pictured(c, kWide, forgotPage));
    sheet->section(QStringLiteral("AccountNotFoundSheet · narrow (a sheet)"),
                   pictured(c, kNarrow, forgotPage, showNotFound));
    // The same action as in the narrow section; only the window's width turns the sheet into a
    // dialog.
    sheet->section(QStringLiteral("AccountNotFoundSheet · wide (a dialog)"), pictured(c, kWide, forgotPage, showNotFound));
    sheet->section(QStringLiteral("ResetPasswordPage · narrow, typed"), pictured(c, kNarrow, resetPage, typePasswords));
    sheet->section(QStringLiteral("ResetPasswordPage · wide, its success dialog"),
                   pictured(c, kWide, resetPage, [c](QWidget* window) {
                       // The action runs inside pictured, before the grab, so the dialog is part
                       // of the image. The page behind it keeps its empty fields, as nothing is
                       // typed here.
                       showOutcome(window, QStringLiteral(":/svgs/password_reset.svg"), c.texts.auth().resetPasswordSuccessTitle(),
                                   c.texts.auth().resetPasswordSuccessLine(), c.texts.auth().resetPasswordSuccessLogin());
                   }));
    return sheet;
});

// Small lambdas wrap verifyPage because pictured expects a function without arguments, and they
// fix the flow for each picture.
const bool verificationPage = add(QStringLiteral("email_verification"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("VerifyAccountPage · sign-up flow, narrow, four digits typed"),
                   pictured(c, kNarrow, [] { return verifyPage(false); }, typeCode));
    sheet->section(QStringLiteral("VerifyAccountPage · reset flow, wide"),
                   pictured(c, kWide, [] { return verifyPage(true); }));
    sheet->section(QStringLiteral("VerifyAccountPage · sign-up flow, wide, its success dialog"),
                   pictured(c, kWide, [] { return verifyPage(false); }, [c](QWidget* window) {
                       showOutcome(window, QStringLiteral(":/svgs/congratulation.svg"), c.texts.auth().verifyEmailSuccessTitle(),
                                   c.texts.auth().verifyEmailSuccessLine(), c.texts.auth().verifyEmailContinue());
                   }));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
