#pragma once

// The texts of the research chat: the conversation screen. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class ChatTexts : public TextTable {
public:
    // The conversation screen.
    virtual QString chatRoomTitle() const = 0;
    virtual QString chatRoomOpening() const = 0;
    virtual QString chatRoomOpenFailed() const = 0;
    virtual QString chatRoomNoMessages() const = 0;
    virtual QString chatRoomYou() const = 0;
    // The day a message was written, over the list.
    virtual QString chatDateToday() const = 0;
    virtual QString chatDateYesterday() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (chat_texts_en.cpp, chat_texts_fr.cpp).
std::unique_ptr<const ChatTexts> englishChatTexts();
std::unique_ptr<const ChatTexts> frenchChatTexts();

} // namespace velmora
