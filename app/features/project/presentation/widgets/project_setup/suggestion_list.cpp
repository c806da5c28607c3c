/*
 * Shows suggestions as a column of cards that can each be taken into a list kept by the caller. A
 * click passes the card's text to the take callback, and then every card asks isTaken again, so
 * the caller's list decides what is drawn as taken. Cards store only the last answer, and a text
 * removed from that list becomes available again at the next refresh.
 */
#include "features/project/presentation/widgets/project_setup/suggestion_list.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/project/l10n/project_texts.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kMarkSize = 22;

} // namespace

SuggestionCard::SuggestionCard(const QString& text, QWidget* parent)
    : SetupCard(parent), text_(text), label_(new VLabel(text, textTheme().bodyMedium, std::nullopt, this)),
      takeMark_(new VIcon(QStringLiteral("add_circle"), kMarkSize, ThemeColor(&CustomColors::success), this,
                          IconStyle::filled)),
      takenMark_(new VIcon(QStringLiteral("check_circle"), kMarkSize, ThemeColor(&ColorScheme::onSurfaceVariant), this,
                           IconStyle::filled))
{
    label_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, qRound(tokens::spaceMd), kPadding, qRound(tokens::spaceMd));
    row->setSpacing(qRound(tokens::spaceMd));
    row->addWidget(label_, 1);
    row->addWidget(takeMark_, 0, Qt::AlignVCenter);
    row->addWidget(takenMark_, 0, Qt::AlignVCenter);
    setAccessibleName(text);
    // Runs last because it uses the label and both marks, and it gives the card its first surface,
    // colours and description.
    setTaken(false);
}

// Switches everything that depends on the state together: whether the card can be chosen, its
// colours, the visible mark and the spoken description. The texts are looked up on each call, so
// calling it again with the same value also brings them into the current language.
void SuggestionCard::setTaken(bool taken)
{
    taken_ = taken;
    setInteractive(!taken);
    if (taken) {
        setSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerHighest)});
        label_->setColor(ThemeColor(&ColorScheme::onSurfaceVariant));
    } else {
        setSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                    .border = ThemeColor(&ColorScheme::outlineVariant)});
        label_->setColor(ThemeColor(&ColorScheme::onSurface));
    }
    takeMark_->setVisible(!taken);
    takenMark_->setVisible(taken);
    const ProjectTexts& texts = l10n(this).project();
    setAccessibleDescription(taken ? texts.projectSuggestionTaken() : texts.projectSuggestionTake());
    setToolTip(accessibleDescription());
}

SuggestionList::SuggestionList(const QStringList& suggestions, SuggestionListOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("suggestions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceSm));
    for (const QString& suggestion : suggestions) {
        auto* card = new SuggestionCard(suggestion, this);
        connect(card, &QAbstractButton::clicked, this, [this, card] {
            // The taken check is repeated here because a click made from code does not pass
            // through the card's hit test.
            if (!card->isTaken() && options_.take) {
                options_.take(card->text());
                // Refreshes all the cards, not just this one, so a second card with the same text
                // changes too.
                refresh();
            }
        });
        column->addWidget(card);
        cards_.push_back(card);
    }
    // Spare height goes below the cards instead of stretching them.
    column->addStretch(1);
    keepTranslated(this, [this](const AppLocalizations&) { refresh(); });
}

QSize SuggestionList::sizeHint() const
{
    return {qRound(tokens::contentNarrow), QWidget::sizeHint().height()};
}

void SuggestionList::refresh()
{
    for (SuggestionCard* card : cards_) {
        // Without an isTaken callback no card counts as taken.
        card->setTaken(options_.isTaken && options_.isTaken(card->text()));
    }
}

} // namespace velmora
