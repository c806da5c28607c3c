/*
 * Lays out the balance card once, in the constructor, and paints its gradient behind the child
 * widgets on each repaint. Of the usage record the card keeps the plan's slug for painting and a
 * copy of the points for its text. The labels start empty and get their words in a keepTranslated
 * callback, so a change of language rewrites them without a rebuild. The start colour is worked
 * out from the slug and the theme while painting, not stored.
 */
#include "features/chat/presentation/widgets/chat_usage_balance_card.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/readable_tone.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_usage_figures.h"
#include "features/chat/utils/theme_record_colors.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIconSize = 22;
constexpr qreal kPillIconSize = 16;
constexpr qreal kPillTint = 0.2;
// Refers to a member of the theme's component colours, so it has a value only once resolved
// against a theme, as planColor does.
const ThemeColor kWhite(&ComponentColors::mediaForeground);

QWidget* pillOf(const QString& slug, QWidget* parent)
{
    auto* pill = new VSurface({.fill = kWhite.withOpacity(kPillTint), .radius = tokens::radiusPill}, parent);
    pill->setObjectName(QStringLiteral("planPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceXs), int(tokens::spaceMd), int(tokens::spaceXs));
    row->setSpacing(int(tokens::spaceXs));
    const AppTheme& theme = appTheme(parent);
    row->addWidget(new VIcon(chat_usage::planIcon(slug), kPillIconSize, kWhite, pill));
    row->addWidget(new VLabel(chat_usage::planDisplayName(slug), theme.text.labelLarge.withWeight(QFont::DemiBold), kWhite, pill));
    return pill;
}

} // namespace

// The slug stays empty without a package. paintEvent passes it on as it is, so planColor must
// accept a missing plan.
ChatUsageBalanceCard::ChatUsageBalanceCard(const ChatUsage& usage, QWidget* parent)
    : QWidget(parent), slug_(usage.package ? std::optional(usage.package->slug) : std::nullopt)
{
    setObjectName(QStringLiteral("balanceCard"));
    const AppTheme& theme = appTheme(this);
    auto* column = new QVBoxLayout(this);
    const int inner = int(tokens::spaceXl);
    column->setContentsMargins(inner, inner, inner, inner);
    column->setSpacing(int(tokens::spaceMd));

    auto* top = new QHBoxLayout;
    top->setSpacing(int(tokens::spaceSm));
    top->addWidget(new VIcon(QStringLiteral("account_balance_wallet"), kIconSize, kWhite, this));
    auto* heading = new VLabel(QString(), theme.text.titleMedium, kWhite, this);
    // The stretch gives the heading all the spare width, which pushes the pill to the far edge.
    top->addWidget(heading, 1);
    if (usage.package) {
        pill_ = pillOf(usage.package->slug, this);
        top->addWidget(pill_);
    }
    column->addLayout(top);

    balance_ = new VLabel(QString(), theme.text.headlineLarge.withWeight(QFont::Bold), kWhite, this);
    balance_->setObjectName(QStringLiteral("balance"));
    balance_->setWordWrap(true);
    column->addWidget(balance_);

    // The points are captured by value because the callback outlives the constructor, while usage
    // is a reference the caller may drop.
    keepTranslated(this, [this, heading, points = usage.points](const AppLocalizations& texts) {
        heading->setText(texts.chat().chatUsageCurrentBalance());
        balance_->setText(texts.chat().chatUsageBalance(chat_usage::formatNumber(points)));
    });
}

QColor ChatUsageBalanceCard::planColor(const std::optional<QString>& slug, const QWidget* view)
{
    const AppTheme& theme = appTheme(view);
    // The text colour is resolved in the same theme as the plan's colour, since the tone is
    // adjusted against it.
    return readableTone(Package::getColorFromSlug(slug, recordColorsOf(theme)), kWhite.resolve(theme));
}

void ChatUsageBalanceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Runs corner to corner of the current rect, so the diagonal follows each resize.
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, planColor(slug_, this));
    gradient.setColorAt(1, Qt::black);
    // Without this the default pen would outline the rounded rectangle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, tokens::radiusLarge, tokens::radiusLarge);
}

} // namespace velmora
