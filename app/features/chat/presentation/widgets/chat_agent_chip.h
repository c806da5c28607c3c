#pragma once

#include "core/common/entity/chat_agent.h"

#include <QWidget>

#include <optional>

namespace velmora {

// The agent that an answer or a conversation speaks with: a small rounded chip, faintly tinted and
// outlined, holding a sparkle in the agent's colour and the agent's name. Without an agent it is an
// empty box of no size.
class ChatAgentChip final : public QWidget {
    Q_OBJECT
public:
    explicit ChatAgentChip(std::optional<ChatAgent> agent, QWidget* parent = nullptr);

    const std::optional<ChatAgent>& agent() const { return agent_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ChatAgent> agent_;
};

} // namespace velmora
