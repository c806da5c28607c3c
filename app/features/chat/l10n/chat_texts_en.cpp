// The English texts of the research chat.

#include "features/chat/l10n/chat_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ChatTextsEn final : public ChatTexts {
public:
    ChatTextsEn() : ChatTexts(QStringLiteral("en")) {}

    QString chatRoomTitle() const override { return QStringLiteral("Conversation"); }
    QString chatRoomOpening() const override { return QStringLiteral("Opening the conversation"); }
    QString chatRoomOpenFailed() const override { return QStringLiteral("This conversation could not be opened."); }
    QString chatRoomNoMessages() const override { return QStringLiteral("No messages yet. Say hello!"); }
    QString chatRoomYou() const override { return QStringLiteral("You"); }
    QString chatDateToday() const override { return QStringLiteral("Today"); }
    QString chatDateYesterday() const override { return QStringLiteral("Yesterday"); }
};

static_assert(!std::is_abstract_v<ChatTextsEn>, "the English table misses an entry of ChatTexts");

} // namespace

std::unique_ptr<const ChatTexts> englishChatTexts()
{
    return std::make_unique<ChatTextsEn>();
}

} // namespace velmora
