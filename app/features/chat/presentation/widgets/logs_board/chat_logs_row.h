#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace velmora {

class ChatTypingIndicator;
class ImageLoader;
class LogText;
class VLabel;
class VLoader;
class VOverlappingAvatar;

// What one row of the research progress board shows of its notice and of its place in the list.
struct ChatLogsRowContent {
    QString output;
    bool report = false;
    // Every row but the newest: a progress row is faded, and followed by a gap.
    bool older = false;
    // The newest row is a sub-query search under way: a spinner and "Searching..." below it.
    bool searching = false;
    // An image-gathering row's own pictures.
    std::optional<QStringList> images;
    // The newest row is a report row: the report is still being written.
    bool typing = false;

    friend bool operator==(const ChatLogsRowContent&, const ChatLogsRowContent&) = default;
};

// One row of the board: the notice's markdown, and below it what its content and place add. A row
// bound to nothing draws nothing and takes no room (the list keeps it, as its count only grows).
class ChatLogsRow final : public QWidget {
    Q_OBJECT
public:
    ChatLogsRow(std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    // Shows `content`, rebuilding only what changed; none empties the row.
    void bind(const std::optional<ChatLogsRowContent>& content);
    const std::optional<ChatLogsRowContent>& content() const { return content_; }

    QString text() const;
    // The text's colour as drawn now (faded for an older progress row).
    QColor textColor() const;
    bool isSearching() const;
    VOverlappingAvatar* pictures() const { return pictures_; }
    ChatTypingIndicator* typing() const { return typing_; }

private:
    void showSearching(bool searching);
    void showPictures(const std::optional<QStringList>& images);
    void showTyping(bool typing);

    std::shared_ptr<ImageLoader> images_;
    std::optional<ChatLogsRowContent> content_;
    std::optional<QStringList> shownImages_;
    QVBoxLayout* column_;
    LogText* text_;
    QWidget* searching_ = nullptr;
    VLabel* searchingLabel_ = nullptr;
    VOverlappingAvatar* pictures_ = nullptr;
    ChatTypingIndicator* typing_ = nullptr;
};

} // namespace velmora
