/*
 * Lays out a centred error view with an icon in a badge, a title, a hint, a retry button and, when
 * a callback for it is given, a back button. The labels and buttons start out empty, and
 * retranslate fills them from the language, the message option and the last connectivity state. A
 * connectivity update, a new message, a language change and showing the widget all end in that one
 * method, so the wording stays consistent whichever comes first.
 */
#include "core/common/widgets/v_try_again.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kBadgeSize = 64;
constexpr qreal kIconSize = 32;
constexpr qreal kMuted = 0.6;
constexpr qreal kBadgeTint = 0.5;
// Also the icon the view is built with, which matches online_ starting as true before a state has
// been rendered.
const QString kOnlineIcon = QStringLiteral("cloud_off");
const QString kOfflineIcon = QStringLiteral("wifi_off");

bool isOnline(const AppInternetConnectionState& state)
{
    // No status yet counts as online.
    const auto* status = dynamic_cast<const AppInternetConnectionStatus*>(&state);
    return status == nullptr || status->isConnected;
}

} // namespace

VTryAgain::VTryAgain(VTryAgainOptions options, AppInternetConnectionCubit& connectivity, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      // The round badge behind the icon, in the surface-container colour at half opacity.
      badge_(new VSurface(
          {.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(kBadgeTint), .radius = kBadgeSize / 2}, this)),
      icon_(new VIcon(kOnlineIcon, kIconSize, ThemeColor(&ColorScheme::onSurface).withOpacity(kMuted), badge_))
{
    // The badge's radius is 32, half of 64, so it is a circle only while the widget keeps exactly
    // this size.
    badge_->setFixedSize(qRound(kBadgeSize), qRound(kBadgeSize));
    auto* badgeLayout = new QGridLayout(badge_);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(icon_, 0, 0, Qt::AlignCenter);

    title_ = new VLabel(QString(), componentText().retryTitle, std::nullopt, this);
    hint_ = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface).withOpacity(kMuted), this);
    for (VLabel* label : {title_, hint_}) {
        label->setAlignment(Qt::AlignHCenter);
        // The title can be a caller's message of any length, so it has to wrap instead of widening
        // the view.
        label->setWordWrap(true);
    }
    retry_ = new VElevatedButton(QString(), options_.onRetry, {.icon = QStringLiteral("refresh")}, this);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the group
    // centred vertically.
    column->addStretch(1);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(title_);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(hint_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    // Without onBack, back_ stays null and no spacing is added for it; later code has to test the
    // pointer.
    if (options_.onBack) {
        back_ = new VTextButton(QString(), options_.onBack,
                                {.style = {.foregroundColor = ThemeColor(&ComponentColors::primaryText),
                                           .textStyle = componentText().buttonLabel}},
                                this);
        column->addSpacing(qRound(tokens::spaceSm));
        column->addWidget(back_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    // Bound last, because render writes to the icon, the labels and the buttons, which must all
    // exist by the first callback.
    connectivity.bind(this, [this](const AppInternetConnectionCubit::StatePtr& state) { render(*state); });
}

void VTryAgain::render(const AppInternetConnectionState& state)
{
    // Kept in a member because retranslate also runs without a new state and needs it to choose
    // the hint.
    online_ = isOnline(state);
    icon_->setName(online_ ? kOnlineIcon : kOfflineIcon);
    retranslate();
}

void VTryAgain::setMessage(const QString& message)
{
    // Stored, not just written to the label: retranslate sets the title again on every language
    // change and show, and would otherwise replace the message.
    options_.message = message;
    retranslate();
}

void VTryAgain::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    title_->setText(options_.message.isEmpty() ? texts.tryAgainTitle() : options_.message);
    hint_->setText(online_ ? texts.tryAgainHintOnline() : texts.tryAgainHintOffline());
    retry_->setText(texts.tryAgainRetry());
    // Wordings differ in width between languages, so the layout is told to ask for the button's
    // size again.
    retry_->updateGeometry();
    if (back_) {
        back_->setText(texts.tryAgainGoBack());
        back_->updateGeometry();
    }
}

void VTryAgain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VTryAgain::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and reads that window's texts.
    retranslate();
    QWidget::showEvent(event);
}

} // namespace velmora
