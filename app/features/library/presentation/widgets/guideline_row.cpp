/*
 * Stacks a title block, an institute's card and a divider into one list row that can be refilled
 * through show.
 */
#include "features/library/presentation/widgets/guideline_row.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_guideline_card.h"
#include "features/library/presentation/widgets/library_title_block.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

// Returned without a parent: the caller has to put it into a layout or own it.
LibraryTitleBlock* guidelinesTitleBlock()
{
    auto* block = new LibraryTitleBlock;
    block->setContentsMargins(GuidelineRow::kTitleInset, 0, GuidelineRow::kTitleInset, 0);
    keepTranslated(block, [block](const AppLocalizations& texts) {
        block->setTexts(texts.library().libraryGuidelinesTitle(), texts.library().libraryGuidelinesSubtitle());
    });
    return block;
}

GuidelineRow::GuidelineRow(LibraryImages& images, std::shared_ptr<FileDownloads> downloads, QWidget* parent)
    : QWidget(parent), card_(new LGuidelineCard(images, std::move(downloads)))
{
    heading_ = new QWidget;
    auto* heading = new QVBoxLayout(heading_);
    heading->setContentsMargins(0, 0, 0, kTitleGap);
    heading->addWidget(guidelinesTitleBlock());

    auto* column = new QVBoxLayout(this);
    // The bottom margin lies under the divider and the spacing added before it lies above, 5 each;
    // the layout's own spacing is 0 so that nothing adds to them.
    column->setContentsMargins(0, 0, 0, kGap);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addWidget(card_);
    column->addSpacing(kGap);
    column->addWidget(new VDivider({.height = 1}));
}

void GuidelineRow::show(const Guideline& guideline, int index)
{
    // Hidden, not removed, so the same row can show index 0 later; while hidden it takes no room
    // in the column.
    heading_->setVisible(index == 0);
    card_->show(guideline);
}

} // namespace velmora
