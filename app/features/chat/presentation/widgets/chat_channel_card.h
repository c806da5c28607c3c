#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/widgets/v_paged_rows.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace velmora {

class ChatChannelList;
class ImageLoader;
struct AppTheme;

// The cards of the channel list as painted rows: the conversation's round picture (its own, or the
// other person's in a direct chat; "#" or the person's initial until it comes), the title with the
// group chip, the last message or who is typing, and at the right the age of the last message with
// a double check mark when the person sent it. The list's row state layer is the hover highlight;
// Up, Down and Enter move over the cards and open one.
class ChatChannelCard final : public QObject {
    Q_OBJECT
public:
    static constexpr int kAvatarRadius = 22;
    static constexpr int kHeight = 72;

    struct Dependencies {
        // Who is typing, and the person the cards are drawn for.
        const ChatChannelList* list = nullptr;
        // The pictures; none: letters only.
        std::shared_ptr<ImageLoader> images;
        // The server's address, for the pictures.
        QString serverBaseUrl;
        // "Now", in the time zone the dates are shown in.
        std::function<QDateTime()> now;
    };

    explicit ChatChannelCard(Dependencies dependencies, QObject* parent = nullptr);

    // The list's viewport, redrawn as pictures arrive.
    void setView(QWidget* view) { view_ = view; }

    // The rows of the list; `open` runs for a click or Enter on a card.
    VPagedRows<ChatChannel> rows(std::function<void(const ChatChannel&)> open);

    // Paints the card of `channel` in `box` (also the placeholder cards of the loading list).
    void paint(QPainter& painter, const QRect& box, const QWidget* widget, const ChatChannel& channel);

    // The card's words as a screen reader reads them: title, group, preview, age, sent by the person.
    QString text(const QWidget* widget, const ChatChannel& channel) const;

private:
    QImage avatarOf(const ChatChannel& channel);

    Dependencies dependencies_;
    QPointer<QWidget> view_;
    std::map<QString, QImage> avatars_;
    std::set<QString> asked_;
};

} // namespace velmora
