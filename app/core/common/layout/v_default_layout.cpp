/*
 * Hosts a page's widget and turns connection statuses into a brief icon notice near the top of the
 * window. A status passes from the cubit's listener through a zero-delay timer to onStatus(),
 * which decides whether it is news, and from there to showConnectivityToast(), which builds the
 * notice. Frames in one window share a NoticeSlot, a named child object of that window, through
 * which they agree on the notice, its owner and the last status.
 */
#include "core/common/layout/v_default_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_internet_connection_state.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_surface.h"
#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kTopGap = 18;
constexpr int kPadding = 10;
constexpr qreal kIconSize = 24;
constexpr qreal kRadius = 12;

// The one notice over a window: the card with its icon, and the status it was shown for, so two
// frames hearing the same status show it once.
class ConnectivityNotice : public QWidget {
public:
    ConnectivityNotice(QWidget* window, bool connected) : QWidget(window)
    {
        setObjectName(QStringLiteral("connectivityNotice"));
        setProperty("connected", connected);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        layout->addWidget(new VIcon(connected ? QStringLiteral("wifi") : QStringLiteral("wifi_off"), kIconSize,
                                    connected ? ThemeColor(&CustomColors::success) : ThemeColor(&CustomColors::warning),
                                    this));
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 31));
        shadow->setOffset(0, 4);
        shadow->setBlurRadius(12);
        setGraphicsEffect(shadow);
        // Presses go through to the page beneath the notice.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString said = connected ? l10n(window).core().connectivityRestored() : l10n(window).core().connectivityLost();
        setAccessibleName(said);
        adjustSize();
        // Centred across the window: a notice 44 wide in a window of 400 starts at (400 - 44) / 2
        // = 178.
        move((window->width() - width()) / 2, kTopGap);
        show();
        raise();
        announce(window, said, connected ? Politeness::polite : Politeness::assertive);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintSurface(painter, QRectF(rect()), {.fill = ThemeColor(&ColorScheme::surface), .radius = kRadius},
                     appTheme(this));
    }
};

// What a window remembers of its notices: the one shown, who showed it, and the status last shown.
class NoticeSlot : public QObject {
public:
    // Looks the slot up by object name as a plain QObject and then casts, as the class has no
    // meta-object of its own for findChild() to match. Null until of() has made a slot for this
    // window.
    static NoticeSlot* find(const QWidget* window)
    {
        return dynamic_cast<NoticeSlot*>(window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    static NoticeSlot* of(QWidget* window)
    {
        if (NoticeSlot* slot = find(window)) {
            return slot;
        }
        auto* slot = new NoticeSlot;
        slot->setObjectName(kName);
        slot->setParent(window);
        return slot;
    }

    static inline const QString kName = QStringLiteral("connectivityNoticeSlot");

    // Both pointers clear themselves: the notice is deleted by its timer, and the frame that
    // showed it may be destroyed earlier.
    QPointer<QWidget> notice;
    QPointer<const QWidget> owner;
    // Holding the status keeps its address in use, so the pointer comparison in onStatus() can't
    // take a new status for an old one that was freed.
    std::shared_ptr<const void> lastStatus;
};

} // namespace

VDefaultLayout::VDefaultLayout(QWidget* child, std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent)
    : QWidget(parent), connectivity_(std::move(connectivity))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!connectivity_) {
        return;
    }
    // Paired with stopListening() in the destructor; both are skipped when there is no cubit.
    connectivity_->startListening();
    connectivity_->listen(this, [this](const AppInternetConnectionCubit::StatePtr& state) {
        const auto* status = dynamic_cast<const AppInternetConnectionStatus*>(state.get());
        if (!status) {
            return;
        }
        const bool connected = status->isConnected;
        const AppRouter* router = AppRouter::of(this);
        // The location is read when the status arrives, not when the timer fires, so a navigation
        // in between doesn't change the decision.
        const QString location = router ? router->state().path : QString();
        // After the frame that is being drawn, as the page may be going.
        QTimer::singleShot(0, this, [this, state, connected, location] {
            if (location == QLatin1String("/chat-room")) {
                // Leaves before onStatus(), so lastKnownConnected_ stays as it was: a loss heard
                // here brings no "restored" notice later.
                return;
            }
            onStatus(state, connected);
        });
    });
}

VDefaultLayout::~VDefaultLayout()
{
    if (connectivity_) {
        connectivity_->stopListening();
    }
    NoticeSlot* slot = NoticeSlot::find(window());
    // A notice that another frame has since shown stays up; this frame removes its own alone.
    if (slot && slot->owner == this) {
        delete slot->notice.data();
    }
}

void VDefaultLayout::onStatus(const std::shared_ptr<const void>& state, bool connected)
{
    // A loss is news each time, a connection only after a loss. lastKnownConnected_ starts as
    // true, so a first status of "connected" shows nothing.
    const bool show = !connected || !lastKnownConnected_;
    lastKnownConnected_ = connected;
    if (!show) {
        return;
    }
    NoticeSlot* slot = NoticeSlot::of(window());
    // Frames in one window receive the same state object; the first one records it here and the
    // others stop.
    if (slot->lastStatus == state) {
        return;
    }
    slot->lastStatus = state;
    showConnectivityToast(connected);
}

void VDefaultLayout::showConnectivityToast(bool connected)
{
    QWidget* host = window();
    NoticeSlot* slot = NoticeSlot::of(host);
    // Its removal timer goes with it.
    delete slot->notice.data();
    auto* notice = new ConnectivityNotice(host, connected);
    // The notice is the timer's context, so deleting the notice early also cancels the timer.
    QTimer::singleShot(connected ? kRestoredFor : kLostFor, notice, &QObject::deleteLater);
    slot->notice = notice;
    slot->owner = this;
}

QWidget* VDefaultLayout::shownNotice(const QWidget* context)
{
    const NoticeSlot* slot = NoticeSlot::find(context->window());
    return slot ? slot->notice.data() : nullptr;
}

} // namespace velmora
