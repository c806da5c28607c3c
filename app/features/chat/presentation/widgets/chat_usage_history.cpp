/*
 * Builds the list of transactions as one card, entirely in the constructor: a header, then either
 * the empty state or a row for each transaction from rowOf. A row joins a badge and an amount,
 * both coloured by the sign of the points, with a chip coloured by the transaction's type. Rows
 * keep the order of the vector passed in. Texts that depend on the language are written by
 * keepTranslated callbacks, which hold copies of the data they need, so the transactions
 * themselves are not kept.
 */
#include "features/chat/presentation/widgets/chat_usage_history.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_usage_figures.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kBadgeSize = 40;
constexpr qreal kBadgeIconSize = 20;
constexpr qreal kTint = 0.1;
// Lighter under the chip's words, which keep their contrast on it.
constexpr qreal kChipTint = 0.06;
constexpr qreal kEmptyIconSize = 48;

const ThemeColor kMuted(&ColorScheme::onSurfaceVariant);

// Splits at zero as chat_usage::totalsOf does, so a transaction of zero points takes the colour of
// spending.
ThemeColor amountColor(double points)
{
    return points > 0 ? ThemeColor(&ComponentColors::successText) : ThemeColor(&ComponentColors::errorText);
}

// The fill is a faint tint of the icon's own colour, so both change together with the sign of the
// points.
QWidget* badgeOf(double points, QWidget* parent)
{
    const ThemeColor color = amountColor(points);
    auto* badge = new VSurface({.fill = color.withOpacity(kTint), .radius = tokens::radiusSmall}, parent);
    badge->setFixedSize(int(kBadgeSize), int(kBadgeSize));
    auto* inside = new QHBoxLayout(badge);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new VIcon(points > 0 ? QStringLiteral("add") : QStringLiteral("remove"), kBadgeIconSize, color, badge),
                      0, Qt::AlignCenter);
    hideFromAccessibility(badge);
    return badge;
}

// Follows the type and not the sign of the points, so chip and badge are coloured independently of
// each other.
QWidget* chipOf(PointType type, QWidget* parent)
{
    const ThemeColor color = chat_usage::pointTypeColor(type);
    auto* chip = new VSurface({.fill = color.withOpacity(kChipTint), .radius = tokens::radiusSmall}, parent);
    auto* inside = new QHBoxLayout(chip);
    inside->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceXxs), int(tokens::spaceSm), int(tokens::spaceXxs));
    auto* label = new VLabel(QString(), appTheme(parent).text.labelSmall.withWeight(QFont::DemiBold), color, chip);
    label->setObjectName(QStringLiteral("typeChip"));
    inside->addWidget(label);
    // The type is captured by value, so the callback does not depend on the transaction it came
    // from.
    keepTranslated(label, [label, type](const AppLocalizations& texts) { label->setText(chat_usage::pointTypeLabel(texts.chat(), type)); });
    return chip;
}

} // namespace

ChatUsageHistory::ChatUsageHistory(std::vector<ResearchPointsHistory> transactions, QDateTime now, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transactionHistory"));
    const AppTheme& theme = appTheme(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* card = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = tokens::radiusLarge}, this);
    frame->addWidget(card);
    auto* column = new QVBoxLayout(card);
    const int inner = int(tokens::spaceLg);
    column->setContentsMargins(inner, inner, inner, inner);
    column->setSpacing(int(tokens::spaceMd));

    auto* header = new QHBoxLayout;
    header->setSpacing(int(tokens::spaceMd));
    header->addWidget(new VIcon(QStringLiteral("history"), 24, ThemeColor(&ComponentColors::primaryText), card));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new VLabel(QString(), theme.text.titleMedium.withWeight(QFont::Bold), std::nullopt, card);
    subtitle_ = new VLabel(QString(), theme.text.bodySmall, kMuted, card);
    subtitle_->setObjectName(QStringLiteral("historySubtitle"));
    titles->addWidget(title);
    titles->addWidget(subtitle_);
    // The stretch lets the titles take the width beside the icon.
    header->addLayout(titles, 1);
    column->addLayout(header);

    // With no transactions the card holds the header and this message. The loop below then does
    // nothing and rows() stays empty.
    if (transactions.empty()) {
        auto* icon = new VIcon(QStringLiteral("receipt_long"), kEmptyIconSize, kMuted, card);
        auto* none = new VLabel(QString(), theme.text.titleSmall, std::nullopt, card);
        none->setObjectName(QStringLiteral("noTransactions"));
        auto* hint = new VLabel(QString(), theme.text.bodySmall, kMuted, card);
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        column->addSpacing(int(tokens::spaceLg));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(none, 0, Qt::AlignHCenter);
        column->addWidget(hint);
        column->addSpacing(int(tokens::spaceLg));
        // Both labels are children of the card the callback is tied to, so they share its
        // lifetime.
        keepTranslated(card, [none, hint](const AppLocalizations& texts) {
            none->setText(texts.chat().chatUsageNoTransactions());
            hint->setText(texts.chat().chatUsageNoTransactionsHint());
        });
    }
    for (const ResearchPointsHistory& transaction : transactions) {
        // The row is created as a child of this widget; adding it to the column, which lays out
        // the card, makes it a child of the card. The pointers in rows_ do not own the rows, Qt's
        // parent does.
        rows_.push_back(rowOf(transaction, now));
        column->addWidget(rows_.back());
    }
    // The count is taken now because the vector ends with the constructor, while the callback runs
    // again on later changes of language. It is the number of rows listed, not of all transactions
    // ever made.
    keepTranslated(this, [title, subtitle = subtitle_, count = int(transactions.size())](const AppLocalizations& texts) {
        title->setText(texts.chat().chatUsageHistoryTitle());
        subtitle->setText(texts.chat().chatUsageHistoryCount(count));
    });
}

// Lays out three parts from left to right: the badge, the reason above the chip and day, and the
// amount above its unit. The transaction is read only while the row is built.
QWidget* ChatUsageHistory::rowOf(const ResearchPointsHistory& transaction, const QDateTime& now)
{
    const AppTheme& theme = appTheme(this);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("transaction"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, int(tokens::spaceXs), 0, int(tokens::spaceXs));
    line->setSpacing(int(tokens::spaceMd));
    line->addWidget(badgeOf(transaction.points, row));

    auto* middle = new QVBoxLayout;
    middle->setSpacing(int(tokens::spaceXs));
    auto* reason = new VLabel(transaction.reason, theme.text.bodyMedium.withWeight(QFont::DemiBold), std::nullopt, row);
    reason->setObjectName(QStringLiteral("reason"));
    // Reasons can be long, so they wrap within the middle part and do not push the amount away.
    reason->setWordWrap(true);
    middle->addWidget(reason);
    auto* details = new QHBoxLayout;
    details->setSpacing(int(tokens::spaceSm));
    details->addWidget(chipOf(transaction.transactionType, row));
    // The creation date is optional. Without one the row has neither clock icon nor day label, so
    // the "day" label cannot be counted on to exist in each row.
    if (transaction.createDate) {
        details->addWidget(new VIcon(QStringLiteral("schedule"), 14, kMuted, row));
        auto* day = new VLabel(QString(), theme.text.labelSmall, kMuted, row);
        day->setObjectName(QStringLiteral("day"));
        details->addWidget(day);
        // Captures the `now` of the build, so a change of language rewrites the same age in new
        // words. "Yesterday" does not move on while the row stays on screen; fresh ages need a new
        // ChatUsageHistory.
        keepTranslated(day, [day, created = *transaction.createDate, now](const AppLocalizations& texts) {
            day->setText(chat_usage::formatDate(texts.chat(), created, now));
        });
    }
    // Keeps the chip and day together at the left.
    details->addStretch(1);
    middle->addLayout(details);
    // The middle takes the spare width, which holds the amounts against the right edge from row to
    // row.
    line->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    // The amount is written the same in each language, so it is set once, outside any callback.
    // Its colour comes from the same rule as the badge.
    auto* amount = new VLabel(chat_usage::amountText(transaction.points), theme.text.titleMedium.withWeight(QFont::Bold),
                              amountColor(transaction.points), row);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setAlignment(Qt::AlignRight);
    auto* unit = new VLabel(QString(), theme.text.labelSmall, kMuted, row);
    unit->setAlignment(Qt::AlignRight);
    right->addWidget(amount);
    right->addWidget(unit);
    line->addLayout(right);
    keepTranslated(unit, [unit](const AppLocalizations& texts) { unit->setText(texts.chat().chatUsagePoints()); });
    return row;
}

} // namespace velmora
