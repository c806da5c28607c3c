#pragma once

#include "core/common/entity/chat_source.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

namespace velmora {

// One source in the strip under an answer: a card 200 wide with the source's numbered badge, an
// open mark, its host and its title on two lines. A press opens the address in the browser (web and
// mail addresses only).
class ChatSourceCard final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 80;

    ChatSourceCard(int index, ChatSource source, QWidget* parent = nullptr);

    int index() const { return index_; }
    const ChatSource& source() const { return source_; }
    QString hostLine() const;

    QSize sizeHint() const override { return {kWidth, kHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    int index_;
    ChatSource source_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
