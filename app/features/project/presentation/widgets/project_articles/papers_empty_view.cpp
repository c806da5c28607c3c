/*
 * Builds a narrow centred panel of labels and one button, stacked top to bottom in a fixed order.
 * The constructor creates the labels blank, apart from the emoji, and keeps pointers to them; one
 * translation callback at its end then writes the wording. The point and testimonial labels are
 * fixed in number, so the callback fits lists of any length into them. texts() reads the wording
 * back from the same widgets.
 */
#include "features/project/presentation/widgets/project_articles/papers_empty_view.h"

#include "features/project/l10n/project_texts.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kPointLines = 4;
constexpr int kTestimonialLines = 2;

// Starts blank because the wording comes from the translation callback; wrapping lets a long
// translation grow in height instead of pushing past the panel's maximum width.
VLabel* wrapped(const TextStyle& style, ThemeColor color, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new VLabel(QString(), style, color, parent);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

} // namespace

PapersEmptyView::PapersEmptyView(std::function<void()> onFind, QWidget* parent) : QWidget(parent)
{
    const TextTheme& theme = textTheme();
    auto* column = new QVBoxLayout;
    column->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceXxl), int(tokens::spaceLg), int(tokens::spaceXxl));
    column->setSpacing(int(tokens::spaceMd));

    auto* panel = new QWidget(this);
    panel->setMaximumWidth(kMaxWidth);
    panel->setLayout(column);

    emoji_ = new VLabel(QStringLiteral("\U0001F50D"), theme.displayMedium, std::nullopt, panel);
    emoji_->setAlignment(Qt::AlignHCenter);
    // A screen reader would otherwise read out the symbol before the title.
    hideFromAccessibility(emoji_);
    column->addWidget(emoji_);

    title_ = wrapped(theme.titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), Qt::AlignHCenter, panel);
    column->addWidget(title_);
    lead_ = wrapped(theme.bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), Qt::AlignHCenter, panel);
    column->addWidget(lead_);

    auto* list = new QVBoxLayout;
    list->setSpacing(int(tokens::spaceXs));
    heading_ = wrapped(theme.bodyMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface), Qt::AlignLeft, panel);
    list->addWidget(heading_);
    for (int line = 0; line < kPointLines; ++line) {
        points_.push_back(wrapped(theme.bodyMedium, ThemeColor(&ColorScheme::onSurface), Qt::AlignLeft, panel));
        list->addWidget(points_.back());
    }
    // Comes on top of the column's own spaceMd, to set the list apart from the lead text.
    column->addSpacing(int(tokens::spaceXs));
    column->addLayout(list);

    auto* sayings = new QVBoxLayout;
    sayings->setSpacing(int(tokens::spaceXs));
    for (int line = 0; line < kTestimonialLines; ++line) {
        VLabel* saying = wrapped(theme.bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), Qt::AlignLeft, panel);
        // Changing a copy of the label's own font keeps the size and weight the text style gave it
        // and adds only the slant.
        QFont italic = saying->font();
        italic.setItalic(true);
        saying->setFont(italic);
        testimonials_.push_back(saying);
        sayings->addWidget(saying);
    }
    column->addLayout(sayings);

    find_ = new VElevatedButton(QString(), std::move(onFind), {.icon = QStringLiteral("search")}, panel);
    find_->setObjectName(QStringLiteral("tryNerith"));
    column->addSpacing(int(tokens::spaceXs));
    column->addWidget(find_);
    closing_ = wrapped(theme.bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), Qt::AlignHCenter, panel);
    column->addWidget(closing_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the panel at its preferred width, up to kMaxWidth, instead of stretching
    // it; the stretch below takes the spare height.
    outer->addWidget(panel, 0, Qt::AlignTop | Qt::AlignHCenter);
    outer->addStretch(1);

    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ProjectTexts& t = texts.project();
        title_->setText(t.projectPapersEmptyTitle());
        lead_->setText(t.projectPapersEmptyLead());
        heading_->setText(t.projectPapersNerithHeading());
        const QStringList points = t.projectPapersNerithPoints();
        for (std::size_t line = 0; line < points_.size(); ++line) {
            // value() returns an empty string past the end of the list: with 3 points the fourth
            // label goes blank, and a fifth point would not be shown.
            points_[line]->setText(points.value(int(line)));
        }
        const QStringList sayings = t.projectPapersTestimonials();
        for (std::size_t line = 0; line < testimonials_.size(); ++line) {
            testimonials_[line]->setText(sayings.value(int(line)));
        }
        find_->setText(t.projectPapersTryNerith());
        find_->setAccessibleName(t.projectPapersTryNerith());
        closing_->setText(t.projectPapersClosing());
    });
}

// The emoji is left out. The result has 11 strings, 3 + 4 points + 2 testimonials + 2, and a blank
// label still counts as an empty one.
QStringList PapersEmptyView::texts() const
{
    QStringList texts{title_->text(), lead_->text(), heading_->text()};
    for (const VLabel* point : points_) {
        texts << point->text();
    }
    for (const VLabel* saying : testimonials_) {
        texts << saying->text();
    }
    texts << find_->text() << closing_->text();
    return texts;
}

} // namespace velmora
