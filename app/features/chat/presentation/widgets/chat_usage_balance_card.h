#pragma once

#include "core/common/entity/chat_usage.h"

#include <QWidget>

class QLabel;

namespace velmora {

class VIcon;
class VLabel;

// The card of the balance: a diagonal gradient from the plan's colour to black, the wallet icon and
// "Current Balance", the plan's pill (its icon and name) when there is a plan, and the balance in
// large white figures. The plan's colour is darkened just enough for white text to read on it.
class ChatUsageBalanceCard final : public QWidget {
    Q_OBJECT
public:
    explicit ChatUsageBalanceCard(const ChatUsage& usage, QWidget* parent = nullptr);

    // The colour the gradient starts from, in the theme in effect.
    static QColor planColor(const std::optional<QString>& slug, const QWidget* view);

    QLabel* balance() const { return balance_; }
    // Null without a plan.
    QWidget* planPill() const { return pill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> slug_;
    QLabel* balance_;
    QWidget* pill_ = nullptr;
};

} // namespace velmora
