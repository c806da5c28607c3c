#pragma once

#include "features/project/presentation/widgets/project_tasks/p_task_card.h"

#include <QWidget>

#include <set>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace velmora {

class VNoContent;

// One tab of the task board: a scrolling column of task cards, or the empty view when the tab has no task.
class PTasks final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kIllustrationWidth = 150;

    PTasks(bool readOnly, PTaskCard::SubTaskChanged onSubTaskChanged, QWidget* parent = nullptr);

    // The tab's tasks in their order; the cards of the same tasks in the same order are kept.
    void show(const std::vector<ProjectTask>& tasks, const std::set<qint64>& pendingSubTaskIds);

    const std::vector<PTaskCard*>& cards() const { return cards_; }
    // The card of a task; null when the tab does not list it.
    PTaskCard* cardOf(qint64 taskId) const;
    bool showsEmptyView() const;
    VNoContent* emptyView() const { return empty_; }

private:
    bool readOnly_;
    PTaskCard::SubTaskChanged onSubTaskChanged_;
    QStackedLayout* modes_;
    QWidget* list_;
    QVBoxLayout* column_;
    VNoContent* empty_;
    std::vector<PTaskCard*> cards_;
};

} // namespace velmora
