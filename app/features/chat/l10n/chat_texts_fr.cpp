// The French texts of the research chat.

#include "features/chat/l10n/chat_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ChatTextsFr final : public ChatTexts {
public:
    ChatTextsFr() : ChatTexts(QStringLiteral("fr")) {}

    QString chatRoomTitle() const override { return QStringLiteral("Conversation"); }
    QString chatRoomOpening() const override { return QStringLiteral("Ouverture de la conversation"); }
    QString chatRoomOpenFailed() const override { return QStringLiteral("Impossible d'ouvrir cette conversation."); }
    QString chatRoomNoMessages() const override { return QStringLiteral("Aucun message pour l'instant. Dites bonjour !"); }
    QString chatRoomYou() const override { return QStringLiteral("Vous"); }
    QString chatDateToday() const override { return QStringLiteral("Aujourd'hui"); }
    QString chatDateYesterday() const override { return QStringLiteral("Hier"); }
};

static_assert(!std::is_abstract_v<ChatTextsFr>, "the French table misses an entry of ChatTexts");

} // namespace

std::unique_ptr<const ChatTexts> frenchChatTexts()
{
    return std::make_unique<ChatTextsFr>();
}

} // namespace velmora
