/*
 * Makes a button for each address the paper has and paints the bar behind them, shadow included,
 * within the widget's own area. A button whose address is missing stays null, so code touching the
 * labels tests for it first.
 */
#include "features/project/presentation/widgets/project_article_detail/article_action_bar.h"

#include "features/project/l10n/project_texts.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/launch_url.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

// Height kept free above the bar for its shadow. The layout's top margin and paintEvent() both use
// it and must agree, or the buttons would sit off centre in the painted bar.
constexpr int kShadowRoom = 8;

} // namespace

ArticleActionBar::ArticleActionBar(const Article& article, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(tokens::spaceLg), kShadowRoom + int(tokens::spaceMd), int(tokens::spaceLg),
                            int(tokens::spaceMd));
    row->setSpacing(kGap);
    // The address is copied and captured by value, since the article reference may be gone by the
    // time the button is clicked.
    if (const std::optional<QString> url = article.url) {
        abstract_ = new VOutlinedButton(QString(), [url] { helpers::vLaunchUrl(*url); }, this);
        abstract_->setIconName(QStringLiteral("description"));
        // The row is shared equally, whatever each label asks for.
        abstract_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(abstract_, 1);
    }
    if (const std::optional<QString> fullText = article.fullTextUrl) {
        fullText_ = new VElevatedButton(QString(), [fullText] { helpers::vLaunchUrl(*fullText); },
                                        {.icon = QStringLiteral("open_in_new")}, this);
        fullText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(fullText_, 1);
    }
    keepTranslated(this, [this](const AppLocalizations& texts) {
        if (abstract_) {
            abstract_->setText(texts.project().projectArticleAbstract());
        }
        if (fullText_) {
            fullText_->setText(texts.project().projectArticleFullArticle());
        }
    });
}

void ArticleActionBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget 80 high paints its bar from y = 8 down, 72 high.
    const QRectF bar = QRectF(rect()).adjusted(0, kShadowRoom, 0, 0);
    // A soft shadow rising from the bar's top edge, then the surface and its thin top line.
    paintSoftShadow(painter, bar, 0, withOpacity(theme.colors.shadow, 0.08), kShadowRoom, {0, -2});
    // Covers the part of the shadow that falls inside the bar, leaving only what rises above its
    // edge.
    painter.fillRect(bar, theme.colors.surface);
    painter.setPen(QPen(theme.colors.outlineVariant, 1));
    // The half pixel centres the 1-wide pen on a pixel row: with the bar's top at 8 the line
    // covers 8 to 9. Drawn at 8 it would blur over two rows, as antialiasing is on.
    painter.drawLine(bar.topLeft() + QPointF(0, 0.5), bar.topRight() + QPointF(0, 0.5));
}

} // namespace velmora
