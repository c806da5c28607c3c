/*
 * Shows a person's usage figures on one of three stacked pages (spinner, empty state or content)
 * with a floating plan button above them. A sign-in, a points notification, F5, the pull and the
 * refresh button all lead to getChatUsage, which sends a request to ChatBloc. The answer reaches
 * follow, which updates usage_, and showUsage then rebuilds the content and the button from it.
 * Placement runs separately through eventFilter: when the content moves or resizes, the button's
 * card is lined up with it, and the strip's mask follows the card.
 */
#include "features/chat/presentation/pages/chat_usage_page.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_surface.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/widgets/chasing_dots.h"
#include "features/chat/presentation/widgets/chat_plan_button.h"
#include "features/chat/presentation/widgets/chat_usage_content.h"
#include "features/chat/presentation/widgets/chat_usage_figures.h"
#include "features/chat/presentation/widgets/wheel_pull_refresh.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kSpinnerSize = 40;
constexpr qreal kEmptyIconSize = 80;
// The card behind the floating button lets the content show through faintly.
constexpr qreal kBarOpacity = 0.85;
constexpr int kBarMargin = int(tokens::spaceLg);
constexpr int kBarPadding = int(tokens::spaceMd);
// Free room under the content, so its end can be scrolled clear of the floating button.
constexpr int kRoomForBar = ChatPlanButton::kHeight + 2 * (kBarMargin + kBarPadding);

// currentDateTime alone is in Qt's local time; the conversion ties the value to an explicit time
// zone.
QDateTime localNow()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone());
}

// The layout moves the child into the holder, so the stack's page is the holder. That is why
// shown() returns spinner_ itself and not the current page.
QWidget* centred(QWidget* child)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

ChatUsagePage::ChatUsagePage(Dependencies dependencies, QWidget* parent) : QWidget(parent), dependencies_(std::move(dependencies))
{
    // showUsage calls now without a check, and an empty std::function throws when called.
    if (!dependencies_.now) {
        dependencies_.now = &localNow;
    }
    spinner_ = new ChasingDots(kSpinnerSize, ThemeColor(&ColorScheme::primary));
    empty_ = makeEmptyState();
    column_ = new QWidget;
    new QVBoxLayout(column_);
    column_->layout()->setContentsMargins(0, 0, 0, 0);
    scroll_ = new ResponsiveScroll(column_, tokens::contentWide);
    pull_ = new WheelPullRefresh(scroll_, [this] { getChatUsage(); });

    stack_ = new QStackedWidget;
    // The spinner's page must stay first: showUsage reaches it by index 0, as no field keeps its
    // holder.
    stack_->addWidget(centred(spinner_));
    stack_->addWidget(empty_);
    stack_->addWidget(scroll_);

    // The button floats over the end of the content.
    auto* body = new QWidget;
    auto* layers = new QGridLayout(body);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(stack_, 0, 0);
    // Shares the stack's grid cell and is added after it, so it is drawn on top.
    layers->addWidget(makeActionBar(), 0, 0, Qt::AlignBottom);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    layout_ = new VLayout(body, {.title = &ChatTexts::chatUsageTitle, .alignment = {}, .connectivity = dependencies_.connectivity});
    page->addWidget(layout_);

    auto* refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works while the focus is on the page or one of its children, not elsewhere in the window.
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, [this] { getChatUsage(); });

    // Shows the spinner, as loading_ is still true. The stack and the action bar must exist by
    // now, because they are used unchecked.
    showUsage();
    // Another person signed in: their usage, not the last one's.
    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            // A person without a partner clears the id, so the request carries null and not the
            // previous person's id.
            partnerId_ = signedIn->user.partner ? std::optional(signedIn->user.partner->id) : std::nullopt;
            getChatUsage();
        }
    });
    // The balance follows the assistant's spending; other frames ask nothing.
    dependencies_.socket->listenToNotifications(this, [this](const Json& notification) {
        const Json* message = notification.contains("message") ? &notification["message"] : nullptr;
        // is_object is tested before value, which throws on JSON that is not an object. While
        // usage_ is empty, before the first answer or after a failure, a points update asks
        // nothing.
        if (usage_ && message && message->is_object() && message->value("type", Json()) == "research/points_update") {
            getChatUsage();
        }
    });
}

ChatUsagePage::~ChatUsagePage() = default;

QWidget* ChatUsagePage::shown() const
{
    return stack_->currentWidget() == scroll_ ? static_cast<QWidget*>(content_) : stack_->currentWidget() == empty_ ? empty_ : spinner_;
}

void ChatUsagePage::getChatUsage()
{
    const Json partner = partnerId_ ? Json(*partnerId_) : Json(nullptr);
    // For partner 7 the filter is [["partner_id", "=", 7]], a list with one condition.
    const auto request = std::make_shared<const ChatGetUsage>(true, Json::array({Json::array({"partner_id", "=", partner})}));
    // Holding the newer request lets the answers of the older ones go unheard.
    answers_ = dependencies_.chat->bindOwn(this, request->operationId(), [this](const ChatBloc::StatePtr& state) { follow(*state); });
    dependencies_.chat->add(request);
}

void ChatUsagePage::follow(const ChatState& state)
{
    if (const auto* answer = dynamic_cast<const ChatGetUsageSuccess*>(&state)) {
        usage_ = answer->usage;
    } else if (const auto* failed = dynamic_cast<const ChatGetUsageFailure*>(&state)) {
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::warning});
        usage_.reset();
    } else {
        // Any other state of the request leaves loading_ and the page as they are.
        return;
    }
    loading_ = false;
    showUsage();
}

void ChatUsagePage::showUsage()
{
    if (content_) {
        // Out of the column at once, so the new content never stands under the old for a turn.
        content_->hide();
        // The old widget lives on until control is back in the event loop. With content_ cleared,
        // eventFilter ignores what it still receives.
        content_->deleteLater();
        content_ = nullptr;
    }
    if (loading_) {
        stack_->setCurrentIndex(0);
    } else if (!usage_) {
        stack_->setCurrentWidget(empty_);
    } else {
        content_ = new ChatUsageContent(*usage_, dependencies_.now(), kRoomForBar, column_);
        // Installed before the layout places the content, so its first move and resize already
        // line up the button's card.
        content_->installEventFilter(this);
        column_->layout()->addWidget(content_);
        stack_->setCurrentWidget(scroll_);
    }
    updateAction(l10n(this).chat());
}

// Takes the texts as an argument because a language change hands in the new ones, through the
// callback set in makeActionBar. Without usage or a plan action the whole bar is hidden.
void ChatUsagePage::updateAction(const ChatTexts& texts)
{
    const auto plan = usage_ ? chat_usage::planActionOf(texts, *usage_) : std::nullopt;
    actionBar_->setVisible(plan.has_value());
    if (plan) {
        action_->setPlan(usage_->package ? std::optional(usage_->package->slug) : std::nullopt);
        action_->setText(plan->label);
        action_->updateGeometry();
    }
}

void ChatUsagePage::openPlans()
{
    // Worked out again at the click, by the rule that gave the label, from the usage held now. A
    // plan without a slug opens the route with no arguments.
    const auto plan = usage_ ? chat_usage::planActionOf(l10n(this).chat(), *usage_) : std::nullopt;
    AppRouter* router = AppRouter::of(this);
    if (!plan || !router) {
        return;
    }
    ArgumentMap arguments;
    if (plan->slug) {
        arguments.emplace(QStringLiteral("slug"), *plan->slug);
    }
    [[maybe_unused]] auto pushed = router->push(QStringLiteral("/service-subscribe"), arguments);
}

QWidget* ChatUsagePage::makeEmptyState()
{
    refresh_ = new VElevatedButton(QString(), [this] { getChatUsage(); }, {.icon = QStringLiteral("refresh")});
    refresh_->setObjectName(QStringLiteral("refreshUsage"));
    auto* empty = new VNoContent(
        {.illustration = new VIcon(QStringLiteral("analytics"), kEmptyIconSize, ThemeColor(&ColorScheme::onSurfaceVariant)),
         .action = refresh_});
    keepTranslated(empty, [empty, refresh = refresh_](const AppLocalizations& texts) {
        empty->setTitle(texts.chat().chatUsageNoData());
        empty->setSubtitle(texts.chat().chatUsageNoDataHint());
        refresh->setText(texts.chat().chatUsageRefresh());
    });
    return empty;
}

QWidget* ChatUsagePage::makeActionBar()
{
    // The strip spans the page; only its card, over the content's column, takes the pointer, so
    // the content beside it still scrolls and clicks.
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("usageActionBar"));
    auto* margins = new QHBoxLayout(frame);
    margins->setContentsMargins(kBarMargin, kBarMargin, kBarMargin, kBarMargin);
    auto* card = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(kBarOpacity),
                               .border = ThemeColor(&ColorScheme::outlineVariant),
                               .radius = tokens::radiusLarge});
    card->installEventFilter(this);
    margins->addWidget(card);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(kBarPadding, kBarPadding, kBarPadding, kBarPadding);
    action_ = new ChatPlanButton(std::nullopt, [this] { openPlans(); }, card);
    action_->setObjectName(QStringLiteral("usageAction"));
    inside->addWidget(action_);
    actionBar_ = frame;
    actionCard_ = card;
    frame->hide();
    // Comes after actionBar_ and action_ are set, because updateAction uses both.
    keepTranslated(frame, [this](const AppLocalizations& texts) { updateAction(texts.chat()); });
    return frame;
}

bool ChatUsagePage::eventFilter(QObject* watched, QEvent* event)
{
    const bool placed = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (placed && watched == actionCard_) {
        // The card's geometry is in the strip's coordinates, as a mask must be. Outside it the
        // strip neither paints nor takes the pointer.
        actionBar_->setMask(actionCard_->geometry());
    } else if (placed && content_ && watched == content_) {
        // The card stands over the content's column, edge to edge.
        const int left = content_->mapTo(actionBar_->parentWidget(), QPoint(0, 0)).x();
        // With a parent 1000 wide and content 600 wide starting at 150, the left margin is 150 and
        // the right one 1000 - 150 - 600 = 250. When the new margins move or resize the card, the
        // branch above renews the mask.
        const int right = actionBar_->parentWidget()->width() - left - content_->width();
        actionBar_->layout()->setContentsMargins(left, kBarMargin, right, kBarMargin);
    }
    // The events are only observed here and still reach their widgets.
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
