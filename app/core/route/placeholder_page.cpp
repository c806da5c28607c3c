#include "core/route/placeholder_page.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QVBoxLayout>

namespace velmora {

PlaceholderPage::PlaceholderPage(const QString& path, const QString& pageName, const QStringList& arguments,
                                 QWidget* parent)
    : QWidget(parent), path_(path)
{
    build(pageName, arguments);
}

PlaceholderPage::PlaceholderPage(const QString& path, Problem problem, QWidget* parent)
    : QWidget(parent), path_(path), problem_(problem)
{
    build({}, {});
}

void PlaceholderPage::build(const QString& subtitle, const QStringList& details)
{
    setObjectName(QStringLiteral("page:") + path_);
    setAutoFillBackground(true);
    auto* column = column_ = new QVBoxLayout(this);
    const int side = qRound(tokens::spaceLg);
    const int pad = qRound(tokens::spaceXxxl);
    column->setContentsMargins(side, pad, side, pad);
    column->setSpacing(qRound(tokens::spaceSm));
    column->addStretch(1);

    auto* title = new VLabel(path_, textTheme().headlineSmall, std::nullopt, this);
    title->setObjectName(QStringLiteral("path"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    subtitle_ = new VLabel(subtitle, textTheme().titleSmall, ThemeColor(&ColorScheme::primary), this);
    subtitle_->setAlignment(Qt::AlignHCenter);
    column->addWidget(subtitle_);
    for (const QString& line : details) {
        auto* detail = new VLabel(line, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
        detail->setAlignment(Qt::AlignHCenter);
        detail->setWordWrap(true);
        column->addWidget(detail);
    }
    column->addStretch(1);
}

void PlaceholderPage::host(QWidget* view)
{
    // Before the closing stretch, so the view sits under the texts.
    column_->insertWidget(column_->count() - 1, view, 0, Qt::AlignHCenter);
}

void PlaceholderPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void PlaceholderPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    retranslate();
}

void PlaceholderPage::retranslate()
{
    if (!problem_) {
        return;
    }
    const AppLocalizations& texts = l10n(this);
    subtitle_->setText(*problem_ == Problem::notFound ? texts.routeNotFound() : texts.routeNotShown());
    subtitle_->setColor(*problem_ == Problem::notFound ? ThemeColor(&ColorScheme::onSurfaceVariant)
                                                       : ThemeColor(&ColorScheme::error));
}

} // namespace velmora
