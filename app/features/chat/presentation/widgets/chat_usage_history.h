#pragma once

#include "core/common/entity/chat_usage.h"

#include <QDateTime>
#include <QWidget>

#include <vector>

class QLabel;

namespace velmora {

// The card of the newest transactions: a history icon, "Transaction History" and how many are
// listed, then one row per transaction (its badge, reason, type chip, day and amount); without any,
// a receipt icon and the words that the history will appear here.
class ChatUsageHistory final : public QWidget {
    Q_OBJECT
public:
    ChatUsageHistory(std::vector<ResearchPointsHistory> transactions, QDateTime now, QWidget* parent = nullptr);

    QLabel* subtitle() const { return subtitle_; }
    // The rows, newest first.
    const std::vector<QWidget*>& rows() const { return rows_; }

private:
    QWidget* rowOf(const ResearchPointsHistory& transaction, const QDateTime& now);

    QLabel* subtitle_;
    std::vector<QWidget*> rows_;
};

} // namespace velmora
