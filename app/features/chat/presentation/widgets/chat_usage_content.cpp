/*
 * Builds the body of the usage page from one usage record, as a single column filled in the
 * constructor. The numbers come from the chat_usage functions, and the widgets here only show
 * them. Language-independent figures are set once, while titles and captions are written in
 * keepTranslated callbacks. Nothing is updated in place when the usage changes, so new figures
 * need a new ChatUsageContent. The label pointers kept by the class are set while progressOf and
 * statisticsOf run.
 */
#include "features/chat/presentation/widgets/chat_usage_content.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_usage_balance_card.h"
#include "features/chat/presentation/widgets/chat_usage_figures.h"
#include "features/chat/presentation/widgets/chat_usage_history.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kBarHeight = 10;
constexpr qreal kStatIconSize = 24;
const ThemeColor kMuted(&ColorScheme::onSurfaceVariant);

// The bar of the points used: a grey track, the orange share of the fraction.
class UsageBar final : public QWidget {
public:
    // Expects a fraction already held within 0 to 1, as chat_usage::progressOf returns it; the
    // painting does not clamp it again.
    UsageBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction)
    {
        setFixedHeight(kBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The same share is written out as text in the labels around the bar, so nothing is lost
        // to a screen reader.
        hideFromAccessibility(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track(rect());
        // Half the height makes the ends full half circles: 5 for a bar 10 high.
        const qreal radius = track.height() / 2;
        painter.setBrush(theme.colors.surfaceContainerHighest);
        painter.drawRoundedRect(track, radius, radius);
        // A fraction of 0 leaves the bare track. Otherwise the fill is drawn over the track from
        // its left edge: at 0.75 a track 300 wide gets a fill 225 wide.
        if (fraction_ > 0) {
            painter.setBrush(theme.custom.warning);
            painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * fraction_, track.height())), radius, radius);
        }
    }

private:
    double fraction_;
};

VSurface* card(QWidget* parent)
{
    return new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = tokens::radiusLarge}, parent);
}

// One of the three totals: its icon, its value large and bold, its name small and grey.
QLabel* statistic(QHBoxLayout* row, const QString& icon, ThemeColor color, const QString& value, const char* name,
                  QString (ChatTexts::*label)() const, QWidget* parent)
{
    // Builds one card and appends it to the row. The value is final text, while the caption is
    // passed as a pointer to a ChatTexts method, so it can be asked for again in another language.
    const AppTheme& theme = appTheme(parent);
    auto* box = card(parent);
    auto* column = new QVBoxLayout(box);
    const int inner = int(tokens::spaceLg);
    column->setContentsMargins(inner, inner, inner, inner);
    column->setSpacing(int(tokens::spaceXs));
    column->addWidget(new VIcon(icon, kStatIconSize, color, box));
    auto* figure = new VLabel(value, theme.text.titleLarge.withWeight(QFont::Bold), std::nullopt, box);
    figure->setObjectName(QString::fromLatin1(name));
    column->addWidget(figure);
    auto* caption = new VLabel(QString(), theme.text.bodySmall, kMuted, box);
    caption->setWordWrap(true);
    column->addWidget(caption);
    // Takes up the spare height below the caption, so the contents stay at the top when a
    // neighbour's caption wraps onto more lines.
    column->addStretch(1);
    // Tied to the caption, the widget it writes to. The method pointer is called on whichever
    // ChatTexts the callback receives.
    keepTranslated(caption, [caption, label](const AppLocalizations& texts) { caption->setText((texts.chat().*label)()); });
    // The equal stretch of 1 shares the row's width evenly among the cards.
    row->addWidget(box, 1);
    return figure;
}

} // namespace

ChatUsageContent::ChatUsageContent(const ChatUsage& usage, const QDateTime& now, int roomAtEnd, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    // roomAtEnd becomes the bottom margin, so the last content can be scrolled clear of whatever
    // floats over the end of the page.
    column->setContentsMargins(0, int(tokens::spaceLg), 0, roomAtEnd);
    column->setSpacing(int(tokens::spaceLg));
    balance_ = new ChatUsageBalanceCard(usage, this);
    column->addWidget(balance_);
    column->addWidget(progressOf(usage));
    column->addWidget(statisticsOf(usage));
    // The same `now` selects the transactions and dates them, so both judge age from one moment.
    // The list gets this selection, while the totals above it cover the whole usage.history.
    history_ = new ChatUsageHistory(usage.recentTransactions(now), now, this);
    column->addWidget(history_);
    column->addStretch(1);
}

// Stores the fraction and both labels in members as it builds the box. With a total of 100 and 25
// points left, the figures read "75 / 100", the bar gets 0.75 and the percentage text gets "75.0".
QWidget* ChatUsageContent::progressOf(const ChatUsage& usage)
{
    const AppTheme& theme = appTheme(this);
    // The namespace is needed here: a plain progressOf would find this class's own method instead.
    const chat_usage::UsageProgress progress = chat_usage::progressOf(usage);
    fraction_ = progress.fraction;
    auto* box = card(this);
    auto* column = new QVBoxLayout(box);
    const int inner = int(tokens::spaceLg);
    column->setContentsMargins(inner, inner, inner, inner);
    column->setSpacing(int(tokens::spaceMd));
    auto* header = new QHBoxLayout;
    auto* title = new VLabel(QString(), theme.text.titleSmall.withWeight(QFont::DemiBold), std::nullopt, box);
    title->setWordWrap(true);
    progressFigures_ = new VLabel(chat_usage::formatNumber(progress.used) + QStringLiteral(" / ") + chat_usage::formatNumber(progress.total),
                                  theme.text.titleSmall.withWeight(QFont::Bold), ThemeColor(&ComponentColors::primaryText), box);
    progressFigures_->setObjectName(QStringLiteral("progressFigures"));
    header->addWidget(title, 1);
    header->addWidget(progressFigures_, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(new UsageBar(progress.fraction, box));
    progressPercent_ = new VLabel(QString(), theme.text.bodySmall, kMuted, box);
    progressPercent_->setObjectName(QStringLiteral("progressPercent"));
    column->addWidget(progressPercent_);
    // The percentage is copied into the callback because `progress` is a local that ends with this
    // method.
    keepTranslated(box, [this, title, percent = progress.percent](const AppLocalizations& texts) {
        title->setText(texts.chat().chatUsageProgressTitle());
        progressPercent_->setText(texts.chat().chatUsagePercentUsed(percent));
    });
    return box;
}

QWidget* ChatUsageContent::statisticsOf(const ChatUsage& usage)
{
    const chat_usage::UsageTotals totals = chat_usage::totalsOf(usage);
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(tokens::spaceMd));
    // The object name and the caption's method belong together in each call; the returned label is
    // the value, not the caption.
    totalUsage_ = statistic(row, QStringLiteral("trending_down"), ThemeColor(&ComponentColors::errorText),
                            chat_usage::formatNumber(totals.used), "totalUsage", &ChatTexts::chatUsageTotalUsage, strip);
    totalEarned_ = statistic(row, QStringLiteral("trending_up"), ThemeColor(&ComponentColors::successText),
                             chat_usage::formatNumber(totals.earned), "totalEarned", &ChatTexts::chatUsageTotalEarned, strip);
    // A count is a whole number, so it is written plainly, without the digit grouping formatNumber
    // adds.
    transactionCount_ = statistic(row, QStringLiteral("receipt"), ThemeColor(&ComponentColors::primaryText),
                                  QString::number(totals.transactions), "transactionCount", &ChatTexts::chatUsageTransactions, strip);
    return strip;
}

} // namespace velmora
