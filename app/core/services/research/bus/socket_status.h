#pragma once

namespace velmora {

// A screen's view of the bus connection: the chat screens map the bus states onto it.
enum class SocketStatus { connecting, connected, failed };

} // namespace velmora
