#pragma once

#include "core/common/entity/chat_usage.h"

#include <QDateTime>
#include <QWidget>

class QLabel;

namespace velmora {

class ChatUsageBalanceCard;
class ChatUsageHistory;

// What the usage page shows of one answer, top to bottom: the balance card, the progress of the
// bought points, the three totals side by side and the newest transactions; room at the end for
// the floating button.
class ChatUsageContent final : public QWidget {
    Q_OBJECT
public:
    ChatUsageContent(const ChatUsage& usage, const QDateTime& now, int roomAtEnd, QWidget* parent = nullptr);

    ChatUsageBalanceCard* balanceCard() const { return balance_; }
    ChatUsageHistory* history() const { return history_; }
    // The figures as shown: "75 / 100", "75.0% of points used" and the three totals.
    QLabel* progressFigures() const { return progressFigures_; }
    QLabel* progressPercent() const { return progressPercent_; }
    QLabel* totalUsage() const { return totalUsage_; }
    QLabel* totalEarned() const { return totalEarned_; }
    QLabel* transactionCount() const { return transactionCount_; }
    // The share of the bar filled, 0 to 1.
    double progressFraction() const { return fraction_; }

private:
    QWidget* progressOf(const ChatUsage& usage);
    QWidget* statisticsOf(const ChatUsage& usage);

    ChatUsageBalanceCard* balance_;
    ChatUsageHistory* history_;
    QLabel* progressFigures_ = nullptr;
    QLabel* progressPercent_ = nullptr;
    QLabel* totalUsage_ = nullptr;
    QLabel* totalEarned_ = nullptr;
    QLabel* transactionCount_ = nullptr;
    double fraction_ = 0;
};

} // namespace velmora
