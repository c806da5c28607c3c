#pragma once

#include "core/common/cubits/app_user_state.h"
#include "core/state/state_holder.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcAppUser)

class BoxStore;

// The signed-in user, for the whole run. The route guard re-runs on each of its states.
class AppUserCubit final : public Cubit<AppUserState> {
public:
    explicit AppUserCubit(std::shared_ptr<BoxStore> boxes, QObject* parent = nullptr);

    // SignedIn with the user, or Initial with none.
    void updateUser(std::optional<User> user);

    // Empties every open box that holds the person's data (the feature entries say which; never the
    // session's "authBox") and deletes the copies of them that recovery moved aside, then emits
    // SignedOut when `signout` is set, after removing the person's preferences (`preference_keys::personal`:
    // their recent emoji). Every box is tried even when one fails, and a box that cannot
    // be cleared is deleted and made again empty: the next user must not be served the previous
    // one's chats, orders and payments. A list fetch still in flight does not cache its answer
    // (Box::generation). Failures are only logged; callers need not await it.
    QCoro::Task<> clearBoxes(bool signout = true);

    // Whether a clearing is still under way.
    bool isClearingBoxes() const { return *clearings_ > 0; }
    // Runs the event loop until no clearing is under way: the application ends only then, so the
    // boxes are never left half emptied, holding the previous person's data, for the next start.
    void finishClearing() const;

private:
    std::shared_ptr<BoxStore> boxes_;
    // Shared with the running clearings, which may outlive this holder.
    std::shared_ptr<int> clearings_ = std::make_shared<int>(0);
};

} // namespace velmora
