/*
 * Lists a paper's references as numbered rows in one box and folds a long list to its first
 * kCollapsedCount rows. The constructor builds the rows for all references at once, so folding
 * only hides and shows them. The toggle flips showAll_ and calls apply(), which sets the
 * visibility and ends in retranslate() for the texts that depend on the fold. A change of language
 * goes to retranslate() alone.
 */
#include "features/project/presentation/widgets/project_article_detail/article_references.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_article_detail/article_section_heading.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Shared by the number and the tinted square around it, so the label fills the square exactly.
constexpr int kBadgeSide = 24;

// The item's number in a small square of the primary tint.
VLabel* numberBadge(int number, QWidget* parent)
{
    auto* badge = new VLabel(QString::number(number), textTheme().labelSmall.withWeight(700),
                             ThemeColor(&ComponentColors::primaryText), parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(kBadgeSide, kBadgeSide);
    hideFromAccessibility(badge); // the list's order says it
    return badge;
}

} // namespace

ArticleReferences::ArticleReferences(const std::vector<Reference>& references, std::shared_ptr<ResearchService> server,
                                     QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceMd));
    auto* heading = new ArticleSectionHeading(QStringLiteral("format_quote"), this);
    heading_ = heading->label();
    column->addWidget(heading);

    auto* box = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                              .border = ThemeColor(&ColorScheme::outlineVariant),
                              .radius = tokens::radiusMedium},
                             this);
    auto* list = new QVBoxLayout(box);
    list->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceSm), int(tokens::spaceLg), int(tokens::spaceSm));
    list->setSpacing(0);
    int number = 0;
    for (const Reference& reference : references) {
        ++number;
        // Each divider belongs to the row below it and is hidden with it, so a folded list does
        // not end in a stray line. Three references get two dividers, before the second and the
        // third; the first row keeps null, which apply() has to test.
        QWidget* divider = nullptr;
        if (number > 1) {
            divider = new VDivider({.height = 1}, box);
            list->addWidget(divider);
        }
        auto* row = new QWidget(box);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, int(tokens::spaceMd), 0, int(tokens::spaceMd));
        line->setSpacing(int(tokens::spaceMd));
        // The row is only the badge's first parent: adding it to badgeLayout below hands it over
        // to badgeBox.
        badges_.push_back(numberBadge(number, row));
        auto* badgeBox = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1),
                                       .radius = tokens::radiusSmall / 2},
                                      row);
        badgeBox->setFixedSize(kBadgeSide, kBadgeSide);
        auto* badgeLayout = new QVBoxLayout(badgeBox);
        // Without this the layout's default margins would leave less than the badge's fixed 24
        // pixels inside a box of the same size.
        badgeLayout->setContentsMargins(0, 0, 0, 0);
        badgeLayout->addWidget(badges_.back());
        line->addWidget(badgeBox, 0, Qt::AlignTop);
        // A reference without a citation still gets its row, with empty text, so the numbering and
        // the count in the heading stay in step with the list.
        auto* citation = new VHtmlWidget(reference.citation.value_or(QString()),
                                         {.wrapLinks = true, .textStyle = textTheme().bodyMedium, .server = server}, row);
        line->addWidget(citation, 1);
        list->addWidget(row);
        items_.push_back({row, divider, citation});
    }
    column->addWidget(box);

    // With exactly kCollapsedCount references nothing would be hidden, so no toggle is made.
    if (int(references.size()) > kCollapsedCount) {
        toggle_ = new VTextButton(QString(), [this] {
            showAll_ = !showAll_;
            apply();
        }, {.icon = QStringLiteral("expand_more"), .alignment = Qt::AlignCenter}, this);
        toggle_->setObjectName(QStringLiteral("referencesToggle"));
        column->addWidget(toggle_);
    }
    // Registered after heading_, items_ and toggle_ are set, because retranslate() reads all
    // three.
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    apply();
}

std::vector<VHtmlWidget*> ArticleReferences::shownCitations() const
{
    std::vector<VHtmlWidget*> shown;
    for (const Item& item : items_) {
        // isHidden() tells whether the row itself was hidden. isVisible() would be false for every
        // row as long as the page around them is not on screen.
        if (!item.row->isHidden()) {
            shown.push_back(item.citation);
        }
    }
    return shown;
}

void ArticleReferences::apply()
{
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const bool shown = showAll_ || int(index) < kCollapsedCount;
        items_[index].row->setVisible(shown);
        if (items_[index].divider) {
            items_[index].divider->setVisible(shown);
        }
    }
    // The toggle's label, icon and expanded state depend on showAll_, so they are renewed with the
    // rows.
    retranslate();
}

void ArticleReferences::retranslate()
{
    const ProjectTexts& texts = l10n(this).project();
    // Counts all references, folded or not.
    heading_->setText(texts.projectArticleReferences(int(items_.size())));
    if (toggle_) {
        // Offers the number of hidden rows, for instance 2 when the list is two longer than
        // kCollapsedCount. It cannot be zero or less, as the toggle exists only for longer lists.
        const QString label = showAll_ ? texts.projectArticleShowLessReferences()
                                       : texts.projectArticleShowMoreReferences(int(items_.size()) - kCollapsedCount);
        toggle_->setText(label);
        toggle_->setAccessibleName(label);
        toggle_->setIconName(showAll_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        AccessibleTraits::of(toggle_).setExpanded(showAll_);
    }
}

} // namespace velmora
