#pragma once

#include "core/common/entity/chat_source.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;

namespace velmora {

class ChatSourceImages;
class ImageLoader;
class VLayout;

// The panel of an answer's web sources, full height over the window: titled "Sources", one card per
// source with its numbered badge, host, "Source N", the open button, its title, its pictures in a
// carousel, and Copy, which puts the address on the clipboard with a short notice. Open goes to the
// browser for web and mail addresses only.
class ChatSources final : public QWidget {
    Q_OBJECT
public:
    ChatSources(std::vector<ChatSource> sources, std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    int cardCount() const { return int(cards_.size()); }
    QWidget* card(int index) const { return cards_.at(std::size_t(index)).card; }
    QAbstractButton* openButton(int index) const { return cards_.at(std::size_t(index)).open; }
    QAbstractButton* copyButton(int index) const { return cards_.at(std::size_t(index)).copy; }
    // The card's carousel; null when the source has no picture the carousel shows.
    ChatSourceImages* carousel(int index) const { return cards_.at(std::size_t(index)).carousel; }
    QString hostLine(int index) const;
    QString titleLine(int index) const;
    VLayout* layout() const { return layout_; }

private:
    struct Card {
        QWidget* card = nullptr;
        QAbstractButton* open = nullptr;
        QAbstractButton* copy = nullptr;
        ChatSourceImages* carousel = nullptr;
        QString host;
        QString title;
    };

    Card buildSourceModalCard(const ChatSource& source, int number, QWidget* parent);

    std::vector<ChatSource> sources_;
    std::shared_ptr<ImageLoader> images_;
    std::vector<Card> cards_;
    VLayout* layout_;
};

} // namespace velmora
