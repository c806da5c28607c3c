/*
 * Lays out one paper from the Article it is given: a header panel, the abstract, optional
 * references and an optional action bar under the scrolling part. The build methods create the
 * widgets and store them in the members, leaving the translated labels empty. The callback
 * registered at the end of the constructor fills those in, so it must come after the build calls.
 * The content starts invisible and fades in through a temporary opacity effect.
 */
#include "features/project/presentation/pages/project_article_detail_page.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_article_detail/article_action_bar.h"
#include "features/project/presentation/widgets/project_article_detail/article_references.h"
#include "features/project/presentation/widgets/project_article_detail/article_section_heading.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/responsive/responsive_constraint.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Size of the metadata card icons; the authors icon adds 2 to it, which makes 18.
constexpr qreal kIconSize = 16;

// Shared by the header panel and the abstract box so that both keep the same look.
SurfaceStyle panelStyle()
{
    return {.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
            .border = ThemeColor(&ColorScheme::outlineVariant),
            .radius = tokens::radiusLarge};
}

// For text of unknown length: it wraps instead of widening the page, and it can be selected with
// the mouse for copying.
VLabel* wrappedLabel(const QString& text, const TextStyle& style, ThemeColor color, QWidget* parent)
{
    auto* label = new VLabel(text, style, color, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// article_ is filled in the initialiser list because the build methods read it directly. Optional
// parts that are left out keep their member pointer null, and callers of the accessors have to
// allow for that.
ProjectArticleDetailPage::ProjectArticleDetailPage(Article article, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), article_(std::move(article)), dependencies_(std::move(dependencies))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, int(tokens::spaceLg), 0, int(tokens::spaceXxl));
    column->setSpacing(int(tokens::spaceXxl));
    column->addWidget(buildHeader(content));
    column->addWidget(buildAbstractSection(content));
    // A missing list and an empty one are treated alike: no section is added and references_ stays
    // null.
    if (article_.references && !article_.references->empty()) {
        references_ = new ArticleReferences(*article_.references, dependencies_.server, content);
        column->addWidget(references_);
    }
    column->addStretch(1);

    // The 800-wide column of wide windows, within side paddings on narrow ones.
    auto* scroll = new ResponsiveScroll(content);
    // Stays null when the action bar is not wanted, and the layout is then given no bottom bar.
    QWidget* barColumn = nullptr;
    if (ArticleActionBar::wanted(article_)) {
        // Pinned under the scrolling content, not over it: its last lines are never hidden by the bar.
        actionBar_ = new ArticleActionBar(article_);
        barColumn = new QWidget;
        auto* centred = new QHBoxLayout(barColumn);
        centred->setContentsMargins(0, 0, 0, 0);
        // The bar takes the row up to the column's width; the sides share what is left.
        centred->addStretch(1);
        // The stretch factors are 1, 800 and 1. In a row 401 pixels wide the bar's share is
        // 800/802, about 400 pixels, and each side gets about half a pixel.
        centred->addWidget(new ResponsiveConstraint(actionBar_, kMaxWidth), kMaxWidth);
        centred->addStretch(1);
    }

    // The opacity is set to 0 before the page is first painted, so the content does not flash up
    // before the fade. The content widget takes ownership of the effect.
    auto* effect = new QGraphicsOpacityEffect(content);
    effect->setOpacity(0);
    content->setGraphicsEffect(effect);
    // The animation belongs to the page and not to the effect, so fade() still returns a valid
    // object after the effect has been deleted at the end.
    fade_ = new QPropertyAnimation(effect, "opacity", this);
    fade_->setDuration(kFadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setEasingCurve(QEasingCurve::InOutCubic);
    // Once in, the content is drawn without the effect (text stays crisp and cheap to paint).
    connect(fade_, &QPropertyAnimation::finished, content, [content] { content->setGraphicsEffect(nullptr); });
    fade_->start();

    // The title is passed as a pointer to the text's method instead of a finished string, which is
    // why the callback below does not set it.
    layout_ = new VLayout(scroll, {.title = &ProjectTexts::projectArticleTitle,
                                   .bottomNavigationBar = barColumn,
                                   .alignment = {}, // the scroll view fills the page; it centres its column
                                   .connectivity = dependencies_.connectivity});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout_);

    // The journal and date values are set here with their labels because their fallbacks are
    // translated as well. A fallback replaces only an absent value; one that is present but empty
    // is shown as it is.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ProjectTexts& t = texts.project();
        journalLabel_->setText(t.projectArticleJournal());
        journal_->setText(article_.journal.value_or(t.projectArticleNoJournal()));
        publishedLabel_->setText(t.projectArticlePublished());
        published_->setText(article_.publishedDate.value_or(t.projectArticleNoDate()));
        abstractHeading_->setText(t.projectArticleAbstract());
    });
}

// Creates title_, authors_ and the four members of the two metadata cards. The title and the
// authors come from the paper and are set once, since they are not translated.
QWidget* ProjectArticleDetailPage::buildHeader(QWidget* parent)
{
    auto* panel = new VSurface(panelStyle(), parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(int(tokens::spaceXl), int(tokens::spaceXl), int(tokens::spaceXl), int(tokens::spaceXl));
    column->setSpacing(int(tokens::spaceMd));
    title_ = wrappedLabel(article_.title, textTheme().headlineSmall.withWeight(700), ThemeColor(&ColorScheme::onSurface), panel);
    column->addWidget(title_);

    // Without authors the whole row is dropped, icon included, and authors_ stays null.
    if (article_.authors && !article_.authors->isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(tokens::spaceSm));
        auto* icon = new VIcon(QStringLiteral("people"), kIconSize + 2, ThemeColor(&ColorScheme::onSurfaceVariant), panel);
        // The icon is decoration next to the names, so assistive technology is told to skip it.
        hideFromAccessibility(icon);
        row->addWidget(icon, 0, Qt::AlignTop);
        authors_ = wrappedLabel(*article_.authors, textTheme().bodyMedium.withWeight(500),
                                ThemeColor(&ColorScheme::onSurfaceVariant), panel);
        // Starts from the label's own font so that the size and weight set by the text style
        // survive, and only the slant changes.
        QFont italic = authors_->font();
        italic.setItalic(true);
        authors_->setFont(italic);
        row->addWidget(authors_, 1);
        column->addLayout(row);
    }

    auto* cards = new QHBoxLayout;
    cards->setSpacing(int(tokens::spaceMd));
    // Both cards have stretch 1, so neither is favoured when the row's width is shared out. Each
    // call receives the addresses of the two members it has to fill.
    cards->addWidget(buildMetadataCard(QStringLiteral("menu_book"), &journalLabel_, &journal_, panel), 1);
    cards->addWidget(buildMetadataCard(QStringLiteral("calendar_today"), &publishedLabel_, &published_, panel), 1);
    column->addSpacing(int(tokens::spaceXs));
    column->addLayout(cards);
    return panel;
}

// Hands the new label and value widgets back through the two pointers, which must not be null.
// Both start empty and get their text when the translation callback runs, so a card added here
// also needs its lines there.
QWidget* ProjectArticleDetailPage::buildMetadataCard(const QString& iconName, VLabel** label, VClampedText** value,
                                                     QWidget* parent)
{
    auto* card = new VSurface({.fill = ThemeColor(&ColorScheme::surface),
                               .border = ThemeColor(&ColorScheme::outlineVariant),
                               .radius = tokens::radiusMedium},
                              parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceMd), int(tokens::spaceMd), int(tokens::spaceMd));
    column->setSpacing(int(tokens::spaceXs));
    auto* top = new QHBoxLayout;
    top->setSpacing(int(tokens::spaceXs) + 2);
    auto* icon = new VIcon(iconName, kIconSize, ThemeColor(&ComponentColors::primaryText), card);
    hideFromAccessibility(icon);
    top->addWidget(icon, 0, Qt::AlignVCenter);
    *label = new VLabel(QString(), textTheme().labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant), card);
    top->addWidget(*label, 1);
    column->addLayout(top);
    // One line, cut with an ellipsis.
    *value = new VClampedText(QString(), textTheme().bodyLarge.withWeight(600).font(), ThemeColor(&ColorScheme::onSurface), 1,
                              1.3, card);
    column->addWidget(*value);
    return card;
}

// Creates abstractHeading_ and abstract_. Unlike the references, this section does not depend on
// the paper having the content.
QWidget* ProjectArticleDetailPage::buildAbstractSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceMd));
    auto* heading = new ArticleSectionHeading(QStringLiteral("description"), section);
    // The label belongs to the heading widget; the member only borrows it so that the text can be
    // translated.
    abstractHeading_ = heading->label();
    column->addWidget(heading);
    auto* box = new VSurface(panelStyle(), section);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg));
    // A paper without an abstract keeps its empty box: the section is always there.
    abstract_ = new VTruncateText(article_.abstract.value_or(QString()), kAbstractLength, true, dependencies_.server, box);
    inner->addWidget(abstract_);
    column->addWidget(box);
    return section;
}

} // namespace velmora
