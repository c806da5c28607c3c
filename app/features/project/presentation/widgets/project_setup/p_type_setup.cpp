/*
 * Shows the project types as a column of cards and passes a click on one to the host. The click
 * itself changes no card: the choice moves when the host calls setType, and showChosen then
 * compares that slug with the one on each card. setTypes reuses the cards in place when the list
 * or its language changes, and it too ends in showChosen, since a reused card may now carry
 * another slug.
 */
#include "features/project/presentation/widgets/project_setup/p_type_setup.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_setup/setup_step_frame.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kCheckSize = 20;
constexpr int kChosenEdge = 2;

} // namespace

ProjectTypeCard::ProjectTypeCard(QWidget* parent)
    : SetupCard(parent), title_(new VLabel(QString(), textTheme().bodyLarge, std::nullopt, this)),
      check_(new VIcon(QStringLiteral("check_circle"), kCheckSize, ThemeColor(&ColorScheme::primary), this,
                       IconStyle::filled))
{
    title_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(qRound(tokens::spaceMd));
    row->addWidget(title_, 1);
    row->addWidget(check_, 0, Qt::AlignVCenter);
    // The row keeps the check's room, so a card does not change height or wrap when chosen.
    QSizePolicy keep = check_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    check_->setSizePolicy(keep);
    setChosen(false);
}

// Leaves chosen_ alone although the slug may differ now, so the caller has to set the chosen state
// again afterwards, as setTypes does.
void ProjectTypeCard::setEntry(const ProjectTypeEntry& entry)
{
    slug_ = entry.slug;
    title_->setText(entry.title);
    updateName();
}

void ProjectTypeCard::setChosen(bool chosen)
{
    chosen_ = chosen;
    if (chosen) {
        setSurface({.fill = ThemeColor(&ColorScheme::primaryContainer).withOpacity(0.2),
                    .border = ThemeColor(&ColorScheme::primary),
                    .borderWidth = kChosenEdge});
        title_->setTextStyle(textTheme().bodyLarge.withWeight(600));
        title_->setColor(ThemeColor(&ColorScheme::onSurface));
    } else {
        setSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(0.3)});
        title_->setTextStyle(textTheme().bodyLarge.withWeight(500));
        title_->setColor(ThemeColor(&ColorScheme::onSurface).withOpacity(0.9));
    }
    check_->setVisible(chosen);
    updateName();
}

// Runs after a change of title or chosen state, because assistive tools get the title as the name
// and the state, in the current language, as the description.
void ProjectTypeCard::updateName()
{
    setAccessibleName(title_->text());
    setAccessibleDescription(chosen_ ? l10n(this).project().projectTypeChosen() : QString());
}

PTypeSetup::PTypeSetup(std::optional<QString> type, std::vector<ProjectTypeEntry> types,
                       ProjectFieldChanged onFieldChanged, QWidget* parent)
    : QWidget(parent), type_(std::move(type)), onFieldChanged_(std::move(onFieldChanged)),
      frame_(new SetupStepFrame(this)), info_(new VInfoCard(QString())), cardColumn_(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    QVBoxLayout* column = frame_->column();
    info_->setParent(frame_->widget());
    column->addWidget(info_);
    column->addSpacing(qRound(tokens::spaceLg));
    cardColumn_->setSpacing(qRound(tokens::spaceMd));
    column->addLayout(cardColumn_);
    column->addStretch(1);
    setTypes(std::move(types));
    keepTranslated(this, [this](const AppLocalizations& texts) {
        frame_->setHeading(texts.project().projectTypeHeading(), texts.project().projectTypeHint());
        info_->setText(texts.project().projectTypeInfo());
        // The titles come from the host through setTypes; this pass renews the chosen card's
        // translated accessible description.
        showChosen();
    });
}

// Does not report, so the host can call it from its own change handler without a loop. A slug that
// matches no card, or no type at all, leaves every card unchosen.
void PTypeSetup::setType(std::optional<QString> type)
{
    type_ = std::move(type);
    showChosen();
}

void PTypeSetup::setTypes(std::vector<ProjectTypeEntry> types)
{
    // Cards are matched to entries by position. Going from five entries to three deletes the last
    // two cards, which also takes them out of the layout, and rewrites the first three.
    while (cards_.size() > types.size()) {
        delete cards_.back();
        cards_.pop_back();
    }
    while (cards_.size() < types.size()) {
        auto* card = new ProjectTypeCard(frame_->widget());
        // The slug is read at the time of the click, so a card that setEntry has since given
        // another type reports the new one.
        connect(card, &QAbstractButton::clicked, this, [this, card] {
            if (onFieldChanged_) {
                onFieldChanged_(QStringLiteral("type"), card->slug());
            }
        });
        cardColumn_->addWidget(card);
        cards_.push_back(card);
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        cards_[i]->setEntry(types[i]);
    }
    showChosen();
}

void PTypeSetup::showChosen()
{
    for (ProjectTypeCard* card : cards_) {
        card->setChosen(type_.has_value() && card->slug() == *type_);
    }
}

} // namespace velmora
