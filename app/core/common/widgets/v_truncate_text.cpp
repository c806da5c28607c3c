/*
 * Shows a text cut to a set number of shown characters, with an optional button that switches
 * between the cut and the whole text. A view subclass builds the whole document, records its
 * length and only then cuts it, so a long text can be told from a short one even while the cut is
 * in force. The button flips one flag, and applyState carries that flag to the view and to the
 * button's wording.
 */
#include "core/common/widgets/v_truncate_text.h"

#include "core/common/rich_text/html_document.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_text_button.h"
#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

// The text view, cut after it is built while the text is not expanded.
class VTruncateText::CutView : public VHtmlWidget {
public:
    CutView(const QString& text, int maxLength, std::shared_ptr<ResearchService> server, QWidget* parent)
        : VHtmlWidget(text, {.server = std::move(server)}, parent), maxLength_(maxLength)
    {
    }

    void setCut(bool cut)
    {
        cut_ = cut;
        refresh();
    }

    bool isCut() const { return cut_; }

    // The length of the whole text as shown.
    int fullLength() const { return fullLength_; }

protected:
    void buildDocument() override
    {
        // The length is taken before the cut, because truncate works on this same document. With
        // maxLength_ 100 and 250 shown characters, fullLength_ is 250 although the view then shows
        // the shortened text.
        VHtmlWidget::buildDocument();
        fullLength_ = HtmlDocument::shownLength(safeDocument());
        if (cut_) {
            HtmlDocument::truncate(safeDocument(), maxLength_);
        }
    }

private:
    int maxLength_;
    bool cut_ = true;
    int fullLength_ = 0;
};

VTruncateText::VTruncateText(const QString& text, int maxLength, bool showReadMore,
                             std::shared_ptr<ResearchService> server, QWidget* parent)
    : QWidget(parent), view_(new CutView(text, maxLength, std::move(server), this)), maxLength_(maxLength)
{
    view_->setCut(true); // the base view's constructor built the document without the cut
    // Read only after setCut has rebuilt the document through the override; until then fullLength_
    // is still 0. The comparison is strict: a text of exactly maxLength_ characters is not long
    // and gets no toggle.
    long_ = view_->fullLength() > maxLength_;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(view_);
    if (showReadMore && long_) {
        toggle_ = new VTextButton(
            QString(),
            [this] {
                expanded_ = !expanded_;
                applyState();
            },
            {.style = {.textStyle = textTheme().bodyMedium, .padding = QMargins(0, 2, 0, 2)}}, this);
        column->addWidget(toggle_, 0, Qt::AlignLeft);
        // In the language of the window the view stands in, however deep it was put there.
        keepTranslated(this, [this](const AppLocalizations& texts) { labelToggle(texts); });
    }
    applyState();
}

void VTruncateText::labelToggle(const AppLocalizations& texts)
{
    toggle_->setText(expanded_ ? texts.core().truncateReadLess() : texts.core().truncateReadMore());
    toggle_->updateGeometry();
}

VHtmlWidget* VTruncateText::view() const
{
    return view_;
}

void VTruncateText::applyState()
{
    // The cut is the opposite of expanded. Every setCut refreshes the view, so it is skipped when
    // the state already fits, as at the end of the constructor.
    if (view_->isCut() != !expanded_) {
        view_->setCut(!expanded_);
    }
    if (toggle_) {
        labelToggle(l10n(this));
    }
}

} // namespace velmora
