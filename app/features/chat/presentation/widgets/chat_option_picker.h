#pragma once

#include "features/chat/l10n/chat_texts.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class ChatChoiceTile;

// The picker of a report tone or citation style: its header, then one tile per option (icon, label
// on one line, description on two), the current one highlighted with a check. A tap hands the
// option's value on, also the current one's, and closes the picker.
class ChatOptionPicker final : public QWidget {
    Q_OBJECT
public:
    // Three columns on a window wider than this, two otherwise.
    static constexpr int kWideWindow = 500;
    static constexpr qreal kTileRatio = 2.2;
    static int columnsFor(int windowWidth) { return windowWidth > kWideWindow ? 3 : 2; }

    ChatOptionPicker(const std::vector<ChatOptionText>& options, const QString& current, const QString& title,
                     const QString& subtitle, int columns, std::function<void(const QString&)> onChosen,
                     QWidget* parent = nullptr);

    const std::vector<ChatChoiceTile*>& tiles() const { return tiles_; }
    int columns() const { return columns_; }

    QSize sizeHint() const override;

private:
    std::vector<ChatChoiceTile*> tiles_;
    int columns_;
};

} // namespace velmora
