#pragma once

#include "core/state/state_holder.h"

namespace velmora {

class AppChatState : public StateBase {};

class AppChatInitial final : public AppChatState {};

// The chat feature's application-wide holder; it keeps no state of its own yet.
class AppChatCubit final : public Cubit<AppChatState> {
public:
    explicit AppChatCubit(QObject* parent = nullptr) : Cubit<AppChatState>(std::make_shared<const AppChatInitial>(), parent) {}
};

} // namespace velmora
