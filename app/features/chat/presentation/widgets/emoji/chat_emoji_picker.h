#pragma once

#include "features/chat/presentation/widgets/emoji/emoji_catalog.h"

#include <QTextCursor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QTextDocument;

namespace velmora {

class EmojiGrid;
class VIconButton;
class VLabel;

// The text the panel writes into: the composer's, at its cursor (none when the person never placed
// one: then at the end), and where the cursor goes after each change.
struct EmojiTarget {
    QTextDocument* document = nullptr;
    std::function<std::optional<QTextCursor>()> cursor;
    std::function<void(const QTextCursor&)> placeCursor;
};

// The emoji panel: a search over the English and French names, the grid of 9 columns, and the
// category bar (recently used first, where it opens) with a backspace button. A chosen emoji goes
// into the target's text at its cursor, over a selection, joins the recently used and closes the
// panel's presenter; backspace deletes the character before the cursor and leaves the panel open. A
// right press (or the menu key) on an emoji with skin tones offers its five tones.
class ChatEmojiPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 360;

    explicit ChatEmojiPicker(EmojiTarget target, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    EmojiGrid* grid() const { return grid_; }
    VLabel* emptyLabel() const { return empty_; }
    QAbstractButton* categoryButton(EmojiCategory category) const { return tabs_[size_t(category)]; }
    VIconButton* backspaceButton() const { return backspace_; }
    // The tone strip while it is open; null otherwise.
    QWidget* tones() const { return tones_; }
    EmojiCategory category() const { return category_; }

    // Writes `emoji` into the target, remembers it and closes the panel.
    void choose(const QString& emoji);
    void showCategory(EmojiCategory category);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void showTones(int row);
    void closeTones();
    bool french() const;

    EmojiTarget target_;
    const EmojiCatalog& catalog_;
    QStringList recents_;
    EmojiCategory category_ = EmojiCategory::recent;
    QLineEdit* search_;
    EmojiGrid* grid_;
    VLabel* empty_;
    std::array<QAbstractButton*, kEmojiCategories> tabs_{};
    VIconButton* backspace_;
    QWidget* tones_ = nullptr;
    bool chosen_ = false;
};

} // namespace velmora
