/*
 * Shows a list of tasks either as a column of cards or as an empty view, the two pages of a
 * stacked layout. The constructor builds both pages once; after that show() decides whether the
 * present cards can stay, hands each card its task and picks the page. The cards_ vector runs in
 * step with the leading items of column_, so an index means the same card in both.
 */
#include "features/project/presentation/widgets/project_tasks/p_tasks.h"

#include "features/project/l10n/project_texts.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

PTasks::PTasks(bool readOnly, PTaskCard::SubTaskChanged onSubTaskChanged, QWidget* parent)
    : QWidget(parent), readOnly_(readOnly), onSubTaskChanged_(std::move(onSubTaskChanged)), modes_(new QStackedLayout(this)),
      list_(new QWidget), column_(new QVBoxLayout(list_)),
      empty_(new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/tasks.svg"), kIllustrationWidth)}))
{
    column_->setContentsMargins(0, int(tokens::spaceMd), 0, int(tokens::spaceXxxl) * 3);
    column_->setSpacing(int(tokens::spaceMd));
    // The stretch stays the last item and takes the spare height, so a few cards sit at the top
    // instead of spreading out; show() inserts the cards before it.
    column_->addStretch(1);
    // Added first, so the list is page 0 and the empty view page 1; show() and showsEmptyView()
    // rely on these numbers.
    modes_->addWidget(new ResponsiveScroll(list_, tokens::contentWide));
    auto* emptyPage = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg));
    emptyColumn->addWidget(empty_, 0, Qt::AlignHCenter | Qt::AlignTop);
    emptyColumn->addStretch(1);
    modes_->addWidget(emptyPage);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        empty_->setTitle(texts.project().projectTasksEmptyTitle());
        empty_->setSubtitle(texts.project().projectTasksEmptyText());
    });
}

void PTasks::show(const std::vector<ProjectTask>& tasks, const std::set<qint64>& pendingSubTaskIds)
{
    // The sizes are compared first because std::equal reads one card per task and would run past a
    // shorter cards_. Order counts: ids 1, 2 followed by 2, 1 rebuild the column.
    const bool sameCards = tasks.size() == cards_.size()
        && std::equal(tasks.begin(), tasks.end(), cards_.begin(),
                      [](const ProjectTask& task, const PTaskCard* card) { return card->task().id == task.id; });
    if (!sameCards) {
        for (PTaskCard* card : cards_) {
            // The card is gone at once and leaves column_ with it, so pointers taken earlier from
            // cards() or cardOf() end here.
            delete card;
        }
        cards_.clear();
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            auto* card = new PTaskCard(readOnly_, onSubTaskChanged_, list_);
            column_->insertWidget(int(index), card);
            cards_.push_back(card);
        }
    }
    // Kept cards are refreshed too, since a task can change under the same id; a new card has no
    // task until this loop, and cardOf() searches by that task's id.
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        cards_[index]->show(tasks[index], pendingSubTaskIds);
    }
    modes_->setCurrentIndex(tasks.empty() ? 1 : 0);
}

PTaskCard* PTasks::cardOf(qint64 taskId) const
{
    const auto found = std::find_if(cards_.begin(), cards_.end(), [taskId](const PTaskCard* card) { return card->task().id == taskId; });
    return found == cards_.end() ? nullptr : *found;
}

bool PTasks::showsEmptyView() const
{
    return modes_->currentIndex() == 1;
}

} // namespace velmora
