#pragma once

#include "core/common/entity/template.h"
#include "core/common/widgets/live_texts.h"
#include "features/library/presentation/widgets/l_template_card.h"

#include <QWidget>

namespace velmora {

class LibraryTitleBlock;
class VDivider;

// One row of the templates list: over the first template the list's title block, over every other a
// divider, then the template's card.
class TemplateRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 5;

    // The title block's texts, read again on each showing and language change.
    TemplateRow(LTemplateCard::Dependencies card, LocalizedText title, LocalizedText subtitle, QWidget* parent = nullptr);

    void show(const Template& entry, int index);

    LibraryTitleBlock* titleBlock() const { return title_; }
    VDivider* divider() const { return divider_; }
    LTemplateCard* card() const { return card_; }

private:
    void retitle();

    LocalizedText titleText_;
    LocalizedText subtitleText_;
    LibraryTitleBlock* title_;
    VDivider* divider_;
    LTemplateCard* card_;
};

} // namespace velmora
