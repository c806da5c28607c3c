/*
 * Combines the list's title block, a divider and a template card in one widget that can be handed
 * from entry to entry. show() picks the title or the divider by index, then fills the card; a
 * language change goes through retitle() alone.
 */
#include "features/library/presentation/widgets/template_row.h"

#include "features/library/presentation/widgets/library_title_block.h"

#include "core/common/widgets/v_cards.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

TemplateRow::TemplateRow(LTemplateCard::Dependencies card, LocalizedText title, LocalizedText subtitle, QWidget* parent)
    : QWidget(parent), titleText_(std::move(title)), subtitleText_(std::move(subtitle)), title_(new LibraryTitleBlock), divider_(new VDivider({.height = 1})),
      card_(new LTemplateCard(std::move(card)))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kGap, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(title_);
    column->addWidget(divider_);
    column->addWidget(card_);
    keepTranslated(this, [this](const AppLocalizations&) { retitle(); });
}

void TemplateRow::retitle()
{
    // isVisibleTo ignores whether the row itself is on screen, so the title gets its texts even
    // before the row is shown.
    if (title_->isVisibleTo(this)) {
        const AppLocalizations& texts = l10n(this);
        title_->setTexts(titleText_(texts), subtitleText_(texts));
    }
}

// The visibility has to be set before retitle(), which skips a hidden title. This overload also
// hides QWidget::show() for callers holding a TemplateRow.
void TemplateRow::show(const Template& entry, int index)
{
    title_->setVisible(index == 0);
    divider_->setVisible(index > 0);
    retitle();
    card_->show(entry);
}

} // namespace velmora
