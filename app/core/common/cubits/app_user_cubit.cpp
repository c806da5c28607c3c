/*
 * Holds the signed-in user as a state and empties the personal boxes when the person changes. Each
 * clearing is a coroutine that works on its own shared copies of the box store and of a counter,
 * so it can finish after the holder is gone. finishClearing waits on that same counter.
 */
#include "core/common/cubits/app_user_cubit.h"

#include "core/common/providers/preferences.h"
#include "core/data/box_store.h"

#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>

namespace velmora {

Q_LOGGING_CATEGORY(lcAppUser, "velmora.appuser")

namespace {

// Empties the box, or failing that replaces its file with an empty one; the failure when both fail.
QCoro::Task<Result<void>> empty(std::shared_ptr<Box> box)
{
    // Deletion is only the second resort: it runs when clearing reports an error, and its own
    // result then decides the outcome.
    const auto cleared = co_await box->clear();
    if (cleared) {
        co_return cleared;
    }
    qCDebug(lcAppUser).noquote() << "[AppUserCubit] Cannot clear " + box->name() + " (" + cleared.error().message
                                        + "); deleting and recreating it";
    co_return co_await box->deleteAndRecreate();
}

} // namespace

AppUserCubit::AppUserCubit(std::shared_ptr<BoxStore> boxes, QObject* parent)
    : Cubit<AppUserState>(std::make_shared<const AppUserInitial>(), parent), boxes_(std::move(boxes))
{
}

void AppUserCubit::updateUser(std::optional<User> user)
{
    if (user) {
        emitNew<AppUserSignedIn>(std::move(*user));
    } else {
        emitNew<AppUserInitial>();
    }
}

QCoro::Task<> AppUserCubit::clearBoxes(bool signout)
{
    // Checked after the last suspension, since the holder may be destroyed while a box is being
    // emptied and emitNew needs it alive.
    QPointer<AppUserCubit> self(this);
    // The clearing runs to its end even if this holder goes away meanwhile.
    const std::shared_ptr<BoxStore> boxes = boxes_;
    const std::shared_ptr<int> clearings = clearings_;
    ++*clearings;
    // Lowers the count on every way out of the coroutine; a count left above zero would keep
    // finishClearing waiting forever.
    const auto finished = qScopeGuard([clearings] { --*clearings; });
    QStringList failed;
    for (const std::shared_ptr<Box>& box : boxes->personalBoxes()) {
        const QString& name = box->name();
        if (const auto emptied = co_await empty(box); !emptied) {
            qCDebug(lcAppUser).noquote() << "[AppUserCubit] Error clearing " + name + ": " + emptied.error().message;
            // A box also counts as failed when it was emptied but its set-aside copies could not
            // be deleted.
            failed.append(name);
        } else if (!boxes->deleteSetAsideCopies(name)) {
            failed.append(name);
        }
    }
    if (failed.isEmpty()) {
        qCDebug(lcAppUser).noquote() << "[AppUserCubit] All user data cleared";
    } else {
        qCDebug(lcAppUser).noquote() << "[AppUserCubit] User data cleared except " + failed.join(QStringLiteral(", "));
    }
    if (signout) {
        for (const QString& key : preference_keys::personal) {
            if (const auto removed = Preferences::open()->remove(key); !removed) {
                qCDebug(lcAppUser).noquote() << "[AppUserCubit] Error clearing " + key + ": " + removed.error().message;
            }
        }
    }
    if (signout && self) {
        emitNew<AppUserSignedOut>();
    }
}

void AppUserCubit::finishClearing() const
{
    if (!isClearingBoxes()) {
        return;
    }
    QEventLoop loop;
    QTimer poll;
    // The counter is a plain number that signals nothing, so it is polled every 10 ms while the
    // loop lets the clearings proceed.
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!isClearingBoxes()) {
            loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
}

} // namespace velmora
