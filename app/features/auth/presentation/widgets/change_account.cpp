/*
 * Shows one line of rich text with a link and turns a click on that link into a confirmation
 * dialog whose confirm button leads to the sign-out path. The constructor connects the link to
 * confirmSwitch, which builds the dialog's content and hands it to vShowAlertDialog. The words and
 * the link's colour are written into the HTML, so compose has to build it anew whenever language
 * or palette changes, and again on show. Both dialog buttons close the overlay around the content,
 * but only the confirming one navigates.
 */
#include "features/auth/presentation/widgets/change_account.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kDialogMaxWidth = 420;
constexpr int kBadgeSize = 72;
constexpr qreal kBadgeIconSize = 36;
constexpr qreal kBadgeTint = 0.12;
constexpr auto kSignOutPath = "/signout";

// A round badge in a light tint of the primary colour with the swap icon in the primary colour.
VSurface* swapBadge(QWidget* parent)
{
    // Half the side as radius turns the square into a circle: 72 / 2 = 36.
    auto* badge = new VSurface(
        {.fill = ThemeColor(&ColorScheme::primary).withOpacity(kBadgeTint), .radius = kBadgeSize / 2.0}, parent);
    badge->setFixedSize(kBadgeSize, kBadgeSize);
    auto* icon = new VIcon(QStringLiteral("swap_horiz"), kBadgeIconSize, ThemeColor(&ColorScheme::primary), badge);
    // Centres the icon by hand, as the badge has no layout: (72 - 36) / 2 = 18 pixels on each
    // side.
    const int inset = (kBadgeSize - int(kBadgeIconSize)) / 2;
    icon->setGeometry(inset, inset, int(kBadgeIconSize), int(kBadgeIconSize));
    return badge;
}

} // namespace

ChangeAccount::ChangeAccount(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("changeAccount"));
    setFont(textTheme().bodyMedium.withSize(14).font());
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter);
    // The keyboard flag lets focus reach the link and Enter activate it; with the mouse flag alone
    // the dialog would be out of reach without a pointer.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    // The href that comes with the signal is dropped: the text holds a single link, so an
    // activation can mean only the switch.
    connect(this, &QLabel::linkActivated, this, [this] { confirmSwitch(); });
    compose();
}

void ChangeAccount::confirmSwitch()
{
    vShowAlertDialog(buildLoginConfirmDialog(this), this);
}

// `context` gives the texts and the way to the router but does not become the parent. The content
// is returned without one, and it must sit in a PresenterOverlay before a button is pressed,
// because both handlers look that overlay up from it.
QWidget* ChangeAccount::buildLoginConfirmDialog(QWidget* context)
{
    const AuthTexts& texts = l10n(context).auth();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("changeAccountDialog"));
    content->setMaximumWidth(kDialogMaxWidth);
    auto* title = new VLabel(texts.changeAccountDialogTitle(), textTheme().titleLarge, std::nullopt, content);
    auto* text = new VLabel(texts.changeAccountDialogText(), textTheme().bodyMedium,
                            ThemeColor(&ColorScheme::onSurfaceVariant), content);
    for (VLabel* label : {title, text}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    // The dialog can outlive the widget that opened it. The QPointer then turns null, and
    // confirming just closes the dialog instead of reaching through a dangling pointer.
    QPointer<QWidget> router = context;
    auto* confirm = new VElevatedButton(texts.changeAccountConfirm(), [content, router] {
        // The router is read before the dialog goes: the dialog is not inside any page.
        AppRouter* found = router ? AppRouter::of(router) : nullptr;
        // After this call only the local `found` is used, none of the captures, so the handler
        // does not depend on the content outliving the close.
        PresenterOverlay::of(content)->close();
        if (found) {
            found->go(QString::fromLatin1(kSignOutPath));
        }
    }, {}, content);
    confirm->setObjectName(QStringLiteral("loginAgain"));
    auto* stay = new VOutlinedButton(texts.changeAccountStay(), [content] { PresenterOverlay::of(content)->close(); },
                                     content);
    stay->setObjectName(QStringLiteral("stayHere"));

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(swapBadge(content), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceMd));
    column->addWidget(text);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(confirm);
    column->addSpacing(qRound(tokens::spaceMd));
    column->addWidget(stay);
    return content;
}

void ChangeAccount::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        compose();
    }
}

void ChangeAccount::showEvent(QShowEvent* event)
{
    // The text made in the constructor may predate the widget's place in its window, so language
    // and theme are read again before it appears.
    compose();
    QLabel::showEvent(event);
}

void ChangeAccount::compose()
{
    // setPalette below sends a PaletteChange, which changeEvent answers by calling compose again.
    // The flag ends that inner call at once; without it the two would call each other over and
    // over.
    if (composing_) {
        return;
    }
    composing_ = true;
    const AppTheme& theme = appTheme(this);
    const AuthTexts& texts = l10n(this).auth();
    QPalette own = palette();
    // Colours the plain words only; the link takes its colour from the inline style.
    own.setColor(QPalette::WindowText, theme.colors.onSurfaceVariant);
    setPalette(own);
    // Both texts are escaped, so a "<" or "&" in a translation shows as itself. The two-argument
    // arg fills both places in one pass, so a "%1" inside the link's words would not be replaced.
    setText(texts.changeAccountLine().toHtmlEscaped()
            + QStringLiteral(" <a href=\"switch\" style=\"color:%1; font-weight:600; text-decoration:underline\">%2</a>")
                  .arg(theme.components.primaryText.name(QColor::HexArgb), texts.changeAccountLink().toHtmlEscaped()));
    composing_ = false;
}

} // namespace velmora
