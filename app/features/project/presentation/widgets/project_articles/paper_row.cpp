#include "features/project/presentation/widgets/project_articles/paper_row.h"

#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_cards.h"

#include <QVBoxLayout>

namespace velmora {

PaperRow::PaperRow(std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent), images_(std::move(images)), separator_(new QWidget), divider_(new VDivider({.height = 1})),
      column_(new QVBoxLayout(this))
{
    auto* separator = new QVBoxLayout(separator_);
    separator->setContentsMargins(0, kGap, 0, kGap);
    separator->setSpacing(0);
    separator->addWidget(divider_);

    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(separator_);
}

void PaperRow::show(const Article& article, int index)
{
    separator_->setVisible(index > 0);
    if (card_ && card_->article() == article) {
        return;
    }
    // The card shows one paper for its whole life: a row handed to another paper gets a new one, made
    // inside the row so it reads its texts in the window's language.
    delete card_;
    card_ = new VArticlesCard(article, {.isSelected = false, .selectionMode = false, .images = images_}, this);
    column_->addWidget(card_);
}

} // namespace velmora
