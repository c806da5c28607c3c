#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace velmora {

// The quoted parent at the top of a reply: a reply mark, then one paragraph of at most three lines
// cut with an ellipsis: the parent's author in bold followed by ": " (left out without an author), and
// the parent's text without its markup, or "No message available" when it has none.
class ChatReplyMessage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 3;

    ChatReplyMessage(std::optional<QString> authorName, std::optional<QString> text, QWidget* parent = nullptr);

    // The paragraph as a reader meets it: author, colon and text.
    QString paragraph() const;
    // The lines shown at `width` (the last one cut).
    QStringList linesAt(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid;
    Laid layOut(qreal width) const;
    QString prefix() const;
    QString body() const;

    std::optional<QString> authorName_;
    std::optional<QString> text_;
};

} // namespace velmora
