#pragma once

#include "core/common/entity/chat_agent.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

class VTapArea;

// The agents a person may pick: the first chat agent on its own, then the others, in their order,
// without those whose slug holds "test" in any case (never offered).
struct OfferedAgents {
    std::optional<ChatAgent> chat;
    std::vector<ChatAgent> others;

    static OfferedAgents of(const std::vector<ChatAgent>& agents);
};

// The agent picker's content: the chat agent as a large entry, the heading "Agents", one compact
// entry per other agent, each with its icon in its colour, its name (the selected one's in the
// primary colour) and its description. A press or Enter picks one; Up and Down move between them.
class ChatAgentPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;

    ChatAgentPicker(const std::vector<ChatAgent>& agents, const std::optional<ChatAgent>& selected,
                    std::function<void(const ChatAgent&)> onPicked, QWidget* parent = nullptr);

    // The entries in their order, each with its agent.
    const std::vector<std::pair<VTapArea*, ChatAgent>>& entries() const { return entries_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<VTapArea*, ChatAgent>> entries_;
};

} // namespace velmora
