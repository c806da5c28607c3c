#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

class VElevatedButton;
class VIconButton;
class VLabel;

// The papers panel's selection bar: the number selected, a round button that clears the selection
// and the "Actions" button that opens the action sheet.
class ActionBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;

    ActionBar(std::function<void()> onShowActions, std::function<void()> onClear, QWidget* parent = nullptr);

    void setSelectedCount(int count);
    int selectedCount() const { return count_; }

    VLabel* countLabel() const { return countLabel_; }
    VIconButton* clearButton() const { return clear_; }
    VElevatedButton* actionsButton() const { return actions_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    int count_ = 0;
    VLabel* countLabel_;
    VIconButton* clear_;
    VElevatedButton* actions_;
};

} // namespace velmora
