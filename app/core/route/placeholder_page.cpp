#include "core/route/placeholder_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/l10n/core_texts.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The texts keep a reading width however wide the window is.
constexpr qreal kIllustrationWidth = 168;
constexpr qreal kProblemIconSize = 64;

VLabel* centredText(const TextStyle& style, ThemeColor color, QWidget* parent)
{
    auto* label = new VLabel(QString(), style, color, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

PlaceholderPage::PlaceholderPage(const QString& path, const QString& pageName, const QStringList& arguments,
                                 std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent)
    : QWidget(parent), path_(path), pageName_(pageName), arguments_(arguments)
{
    build(std::move(connectivity));
}

PlaceholderPage::PlaceholderPage(const QString& path, Problem problem,
                                 std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent)
    : QWidget(parent), path_(path), problem_(problem)
{
    build(std::move(connectivity));
}

void PlaceholderPage::build(std::shared_ptr<AppInternetConnectionCubit> connectivity)
{
    setObjectName(QStringLiteral("page:") + path_);
    auto* body = new QWidget;
    auto* outer = body_ = new QVBoxLayout(body);
    outer->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceXxxl), qRound(tokens::spaceLg),
                              qRound(tokens::spaceXxxl));
    outer->addStretch(1);
    auto* view = new QWidget(body);
    view->setObjectName(problem_ ? QStringLiteral("problem") : QStringLiteral("comingSoon"));
    view->setMaximumWidth(int(tokens::contentNarrow));
    // Centred by stretches, not by alignment: the wrapped texts then get their height for the width
    // the column is given.
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(view, 1000);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (problem_) {
        const ThemeColor tone = *problem_ == Problem::notFound ? ThemeColor(&ColorScheme::onSurfaceVariant)
                                                               : ThemeColor(&ColorScheme::error);
        const QString icon = *problem_ == Problem::notFound ? QStringLiteral("search_off") : QStringLiteral("error_outline");
        column->addWidget(new VIcon(icon, kProblemIconSize, tone, view), 0, Qt::AlignHCenter);
    } else {
        auto* picture = new VSvgPicture(QStringLiteral(":/svgs/tasks.svg"), kIllustrationWidth, std::nullopt, view);
        hideFromAccessibility(picture); // the coming-soon words under it say it
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }
    column->addSpacing(qRound(tokens::spaceXxl));
    auto* title = centredText(textTheme().headlineSmall, ThemeColor(&ColorScheme::onSurface), view);
    title->setObjectName(QStringLiteral("title"));
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceSm));
    auto* line = centredText(textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurfaceVariant), view);
    line->setObjectName(QStringLiteral("message"));
    column->addWidget(line);

    keepTranslated(this, [this, title, line](const AppLocalizations& texts) {
        if (!problem_) {
            title->setText(texts.core().routeComingSoonTitle());
            line->setText(texts.core().routeComingSoonMessage());
            return;
        }
        title->setText(*problem_ == Problem::notFound ? texts.core().routeNotFound() : texts.core().routeNotShown());
        // The location asked for, so the person can say which one failed; its query is left out.
        line->setText(path_);
    });

    // The body centres its column itself in the whole width and height it is given.
    scaffold_ = new VLayout(body, {.alignment = {}, .connectivity = std::move(connectivity)}, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scaffold_);
}

void PlaceholderPage::host(QWidget* view)
{
    // Before the closing stretch, so the view sits under the texts at its own width.
    body_->insertSpacing(body_->count() - 1, qRound(tokens::spaceXxl));
    body_->insertWidget(body_->count() - 1, view, 0, Qt::AlignHCenter);
}

} // namespace velmora
