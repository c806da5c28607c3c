/*
 * Shows the signed-in person above a column of navigation rows, built in two stages that share one
 * vertical layout. The constructor lays out the header and binds to the user state; the first show
 * appends the links, because their texts come from the window the drawer then stands in. The
 * latest user is kept in user_, so that first show can write the header again in the right
 * language. A press on a row closes the overlay around the drawer and leaves the navigation to a
 * delayed timer that doesn't depend on the drawer.
 */
#include "core/common/layout/v_sidenav.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/config/deployment_settings.h"
#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/tokens.h"
#include "core/utils/server_addresses.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

Q_LOGGING_CATEGORY(lcSidenav, "velmora.sidenav")

QString getResearcherType(const std::optional<QString>& type, const AppLocalizations& texts)
{
    if (!type) {
        return texts.core().researcherTypeUnknown();
    }
    // Lower case serves the comparison alone, so "Student" and "STUDENT" both give the translated
    // student text.
    const QString lower = type->toLower();
    if (lower == u"student") {
        return texts.core().researcherTypeStudent();
    }
    if (lower == u"academic_professional") {
        return texts.core().researcherTypeAcademicProfessional();
    }
    if (lower == u"other") {
        return texts.core().researcherTypeOther();
    }
    // An unlisted type keeps its own letter case here: "Field_Worker" becomes "Field Worker", and
    // showUser() then puts it in capitals.
    return QString(*type).replace(u'_', u' ');
}

VSidenav::VSidenav(Dependencies dependencies, bool socketConnected, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("sidenav"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 24, 16, 20);
    column_->setSpacing(2);

    auto* header = new QHBoxLayout;
    header->setSpacing(qRound(tokens::spaceMd));
    // The online mark is set from the value given at construction. showUser() starts from the
    // avatar's current options, so the mark survives a change of user.
    avatar_ = new VUserAvatar({.radius = 20, .isOnline = socketConnected}, dependencies_.images, this);
    header->addWidget(avatar_);
    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    name_ = new VLabel(QString(), textTheme().titleMedium.withWeight(700), ThemeColor(&ComponentColors::primaryText), this);
    type_ = new VLabel(QString(), textTheme().labelSmall, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    who->addWidget(name_);
    who->addWidget(type_);
    header->addLayout(who, 1);
    column_->addLayout(header);

    // Without a user source the name and type labels stay empty, while the links still work.
    if (dependencies_.users) {
        dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
            // Other states are passed over, so the header keeps what it last showed.
            if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
                showUser(signedIn->user);
            }
        });
    }
}

void VSidenav::showEvent(QShowEvent* event)
{
    // Made before it stood in its window, it reads that window's texts now.
    if (!linksBuilt_) {
        // A widget gets a show event each time it is shown again. The flag keeps a second show
        // from appending the same rows once more.
        linksBuilt_ = true;
        buildLinks();
        // The type was put into words when the user arrived, perhaps before the drawer had its
        // window, so the header is written again with the texts that apply now.
        if (user_) {
            showUser(*user_);
        }
    }
    QWidget::showEvent(event);
}

// The order of the calls is the order on screen, as addSection(), addRow() and the spacers each
// append to the end of column_.
void VSidenav::buildLinks()
{
    const CoreTexts& t = l10n(this).core();
    addSection(t.sidenavQuickLinks());
    addRow(QStringLiteral("folder_open"), t.sidenavMyProject(), [](AppRouter& router) { router.go(QStringLiteral("/projects")); });
    addRow(QStringLiteral("shopping_bag"), t.sidenavServices(), [](AppRouter& router) { router.go(QStringLiteral("/services")); });
    addRow(QStringLiteral("menu_book"), t.sidenavLibrary(), [](AppRouter& router) { router.go(QStringLiteral("/library")); });
    addRow(QStringLiteral("school"), t.sidenavScholarships(), [](AppRouter& router) { router.go(QStringLiteral("/scholarships")); });
    addRow(QStringLiteral("campaign"), t.sidenavAnnouncements(), [](AppRouter& router) {
        // Read when the row's action runs, not when the row is built. With no channel set the
        // drawer has already closed and the press ends in a log entry.
        const QString uuid = deploymentSetting(deployment_keys::kAnnouncementsChannelUuid);
        if (uuid.isEmpty()) {
            qCWarning(lcSidenav) << "[Sidenav] ⚠️ no announcements channel is configured";
            return;
        }
        router.push(QStringLiteral("/chat-room"), ArgumentMap{{QStringLiteral("uuid"), uuid}});
    });
    addRow(QStringLiteral("chat_bubble_outline"), t.sidenavMessages(), [](AppRouter& router) { router.push(QStringLiteral("/chat")); });
    addSection(t.sidenavResources());
    addRow(QStringLiteral("receipt_long"), t.sidenavMyOrders(), [](AppRouter& router) { router.push(QStringLiteral("/orders")); });
    addRow(QStringLiteral("payments"), t.sidenavTransactions(),
           [](AppRouter& router) { router.push(QStringLiteral("/payment-transactions")); });
    addRow(QStringLiteral("download"), t.sidenavDownloads(), [](AppRouter& router) { router.push(QStringLiteral("/downloads")); });
    column_->addSpacing(qRound(tokens::spaceSm));
    column_->addWidget(new VDivider({}, this));
    // The stretch takes up the spare height and so pushes the settings and sign-out rows to the
    // bottom edge; rows added before it stay at the top.
    column_->addStretch(1);
    addRow(QStringLiteral("settings"), t.sidenavSettings(), [](AppRouter& router) { router.push(QStringLiteral("/settings")); });
    addRow(QStringLiteral("logout"), t.sidenavSignOut(), [](AppRouter& router) { router.go(QStringLiteral("/signout")); });

}

void VSidenav::showUser(const User& user)
{
    // On the first show the argument is user_'s own value, which makes this an assignment to
    // itself.
    user_ = user;
    const std::optional<QString> preferred = user.partner ? user.partner->preferedName : std::nullopt;
    VUserAvatarOptions options = avatar_->options();
    options.name = preferred;
    // A picture address needs both a user id and a server address. Without one of them the image
    // already in the options is left as it is.
    if (user.id && !dependencies_.serverAddress.isEmpty()) {
        options.image = ImageSource::network(helpers::getFileUrl(dependencies_.serverAddress, *user.id, user.writeDate),
                                             user.writeDate);
    }
    avatar_->setOptions(options);
    // The label falls back to the account's name when there is no preferred one, whereas the
    // avatar is given the preferred name alone.
    name_->setText(preferred.value_or(user.name));
    const AppLocalizations& texts = l10n(this);
    type_->setText(getResearcherType(user.partner ? user.partner->researcherType : std::nullopt, texts).toUpper());
}

QString VSidenav::nameShown() const
{
    return name_->text();
}

// Returns the text as displayed, in capitals, not the raw type of the user.
QString VSidenav::researcherTypeShown() const
{
    return type_->text();
}

void VSidenav::addSection(const QString& title)
{
    // The divider comes before the title, so the first section is also set off from the header.
    column_->addSpacing(qRound(tokens::spaceSm));
    column_->addWidget(new VDivider({}, this));
    column_->addSpacing(qRound(tokens::spaceSm));
    auto* label = new VLabel(title, textTheme().titleSmall.withWeight(600), ThemeColor(&ComponentColors::primaryText), this);
    label->setContentsMargins(8, 4, 8, 4);
    column_->addWidget(label);
}

void VSidenav::addRow(const QString& icon, const QString& label, std::function<void(AppRouter&)> action)
{
    auto* row = new VTapArea(
        [this, action = std::move(action)] {
            // The router is asked for at each press, so a row follows whatever the callback
            // returns at that time.
            AppRouter* router = dependencies_.router ? dependencies_.router() : nullptr;
            // The router's pages outlive the drawer: the action runs in their context.
            QPointer<QObject> context(router ? router->rootNavigator() : nullptr);
            // Closing hides the overlay and queues its deletion, so the drawer and its
            // dependencies can still be read below. Outside an overlay nothing is closed and the
            // action still runs.
            if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
                overlay->close();
            }
            // Without a router or a root navigator the press just closes the drawer.
            if (!context) {
                return;
            }
            // The timer is dropped if the navigator is destroyed during the delay, and the
            // QPointer covers the router going on its own. The action is copied into the timer,
            // which leaves the row able to be pressed again.
            QTimer::singleShot(dependencies_.actionDelay, context.data(), [router = QPointer<AppRouter>(router), action] {
                if (router) {
                    action(*router);
                }
            });
        },
        {.radius = tokens::radiusSmall}, this);
    // The text sits in a child label, so the row that takes the press is given the name itself.
    row->setAccessibleName(label);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 10, 8, 10);
    line->setSpacing(qRound(tokens::spaceMd));
    line->addWidget(new VIcon(icon, 16, ThemeColor(&ColorScheme::onSurface), row));
    line->addWidget(new VLabel(label, textTheme().bodyMedium, std::nullopt, row), 1);
    line->addWidget(new VIcon(QStringLiteral("arrow_forward_ios"), 14, ThemeColor(&ColorScheme::onSurfaceVariant), row));
    column_->addWidget(row);
}

} // namespace velmora
