#pragma once

namespace velmora {

// A message's local send status on the conversation screen; it never leaves the client. A message to
// people starts pending, one to the assistant in progress; sent and failed end the send.
enum class MessageStatus { pending, in_progress, sent, failed };

} // namespace velmora
