#pragma once

#include "core/common/entity/message.h"

#include <QWidget>

#include <optional>

namespace velmora {

class ChatTexts;
class VLabel;

// One message of the conversation's list as plain text: its author ("You" for one's own) over its
// text, which can be selected.
class ChatPlainMessageRow final : public QWidget {
    Q_OBJECT
public:
    explicit ChatPlainMessageRow(QWidget* parent = nullptr);

    void show(const Message& message, std::optional<qint64> ownPartnerId);

    // What the row shows: the author's name ("You" for one's own) and the text.
    static QString authorOf(const Message& message, std::optional<qint64> ownPartnerId, const ChatTexts& texts);
    static QString textOf(const Message& message);

    VLabel* author() const { return author_; }
    VLabel* text() const { return text_; }

private:
    VLabel* author_;
    VLabel* text_;
};

} // namespace velmora
