#pragma once

#include "core/state/state_holder.h"
#include "core/utils/json.h"

namespace velmora {

// The states of the bus connection. Every emit is a new object, so two states of one kind in a row
// both reach the listeners.
class AppSocketState : public StateBase {};

// Before the first connection, and again after the bus was stopped at sign-out.
class AppSocketInitial final : public AppSocketState {};
class AppSocketConnecting final : public AppSocketState {};
class AppSocketConnected final : public AppSocketState {};
class AppSocketDisconnected final : public AppSocketState {};
class AppSocketReconnecting final : public AppSocketState {};

// One incoming frame: its bus notifications, all of them, in frame order. Each is
// {"id": n, "message": {"type": text, "payload": value}} as the server sent it.
class AppSocketNewMessage final : public AppSocketState {
public:
    explicit AppSocketNewMessage(Json notifications) : notifications(std::move(notifications)) {}

    Json notifications;
};

} // namespace velmora
