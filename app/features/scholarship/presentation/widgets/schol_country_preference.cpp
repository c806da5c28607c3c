/*
 * Keeps two rows of chips in step with two lists: countries_, the whole list, and selected_, the
 * choice in order. A press on a chip runs choose or remove, which changes selected_, rebuilds both
 * rows and then hands the ids to onChanged_. The part below the divider depends on two flags:
 * enter clears ready_ and starts the timer, becomeReady sets it, and showChoices weighs it with
 * loading_ to pick the spinner or the chips. Folding changes the visibility and opacity of the
 * selected row, not the choice.
 */
#include "features/scholarship/presentation/widgets/schol_country_preference.h"

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/single_shot_timer.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/widgets/country_chips.h"
#include "features/scholarship/presentation/widgets/flow_layout.h"
#include "features/scholarship/presentation/widgets/step_heading.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kHeadingGap = 20;
constexpr int kChipSpacing = 6;
constexpr int kChoiceSpacing = 3;
constexpr int kDividerGap = 10;
constexpr qreal kFoldMarkSize = 22;

// The index of the widget among `widgets` that holds the focus; -1 when none does.
template <class Widget>
int focusedIndex(const std::vector<Widget*>& widgets)
{
    for (size_t i = 0; i < widgets.size(); ++i) {
        // The focus may sit on the chip itself or on a button inside it, so both are tested. With
        // nothing focused, focusWidget() is null and neither test matches.
        if (widgets[i]->isAncestorOf(QApplication::focusWidget()) || widgets[i] == QApplication::focusWidget()) {
            return int(i);
        }
    }
    return -1;
}

// Where the focus goes when the chip holding it went: shown as a ring only to a keyboard user.
Qt::FocusReason movedFocusReason()
{
    return KeyboardFocus::lastInputWasKeyboard() ? Qt::TabFocusReason : Qt::OtherFocusReason;
}

// Takes the widgets out of the layout; they go once the event that changed them is over (a chip may
// be the one whose press is being handled).
void clearFlow(FlowLayout* flow)
{
    // takeAt hands over the layout item, which is deleted here, while the widget still belongs to
    // its parent. Hiding it keeps the old chip off the screen until the deferred delete, and as it
    // has left the layout, selectedChips and choiceChips no longer find it.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

ScholCountryPreference::ScholCountryPreference(ScholarshipFieldChanged onChanged, SingleShotTimer* readyTimer,
                                               QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)),
      readyTimer_(readyTimer ? readyTimer : new PreciseSingleShotTimer)
{
    // Parenting ties the timer's life to this widget's, whether it was passed in or made here.
    readyTimer_->setParent(this);
    connect(readyTimer_, &SingleShotTimer::fired, this, &ScholCountryPreference::becomeReady);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StepHeading heading = addStepHeading(column, this);
    title_ = heading.title;
    text_ = heading.text;
    column->addSpacing(kHeadingGap);

    header_ = new VTapArea([this] { toggleExpanded(); }, {.radius = tokens::radiusSmall, .states = tokens::rowStates}, this);
    header_->setObjectName(QStringLiteral("countHeader"));
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(qRound(tokens::spaceSm), qRound(tokens::spaceSm), qRound(tokens::spaceSm),
                                  qRound(tokens::spaceSm));
    count_ = new VLabel(QString(), textTheme().bodyMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface), header_);
    foldMark_ = new VIcon(QStringLiteral("expand_less"), kFoldMarkSize, ThemeColor(&ColorScheme::onSurfaceVariant), header_);
    headerRow->addWidget(count_, 1);
    headerRow->addWidget(foldMark_);
    column->addWidget(header_);

    selectedBox_ = new QWidget(this);
    selectedBox_->setObjectName(QStringLiteral("selectedCountries"));
    selectedFlow_ = new FlowLayout(kChipSpacing, kChipSpacing, selectedBox_);
    selectedFlow_->setContentsMargins(0, qRound(tokens::spaceXs), 0, 0);
    column->addWidget(selectedBox_);
    fold_.setDuration(kFoldMs);
    connect(&fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (auto* fading = qobject_cast<QGraphicsOpacityEffect*>(selectedBox_->graphicsEffect())) {
            fading->setOpacity(value.toReal());
        }
    });
    // The chips carry the fade only while it runs.
    connect(&fold_, &QVariantAnimation::finished, this, [this] {
        // The row is hidden only at the end, so that it can be seen fading. Stopping the animation
        // midway does not emit finished, so a fold reversed halfway does not end up here early.
        selectedBox_->setVisible(expanded_);
        selectedBox_->setGraphicsEffect(nullptr);
    });

    column->addSpacing(kDividerGap);
    column->addWidget(new VDivider({}, this));
    column->addSpacing(kDividerGap);

    below_ = new QStackedWidget(this);
    auto* waiting = new QWidget(below_);
    auto* waitingColumn = new QVBoxLayout(waiting);
    loader_ = new VLoader(2, VLoader::kDefaultSize, waiting);
    waitingColumn->addWidget(loader_, 0, Qt::AlignCenter);
    below_->addWidget(waiting);

    choicesScroll_ = new QScrollArea(below_);
    choicesScroll_->setWidgetResizable(true);
    choicesScroll_->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the tab order, so that Tab goes straight to the chips.
    choicesScroll_->setFocusPolicy(Qt::NoFocus);
    choicesScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    choicesScroll_->viewport()->setAutoFillBackground(false);
    choicesBox_ = new QWidget;
    choicesBox_->setObjectName(QStringLiteral("countryChoices"));
    choicesBox_->setAutoFillBackground(false);
    auto* choicesColumn = new QVBoxLayout(choicesBox_);
    choicesColumn->setContentsMargins(0, 0, 0, 0);
    auto* flowHolder = new QWidget(choicesBox_);
    choicesFlow_ = new FlowLayout(kChoiceSpacing, kChoiceSpacing, flowHolder);
    choicesColumn->addWidget(flowHolder);
    choicesColumn->addStretch(1);
    choicesScroll_->setWidget(choicesBox_);
    below_->addWidget(choicesScroll_);
    column->addWidget(below_, 1);

    // retranslate uses the labels, the header and selectedFlow_, so it is registered once they all
    // exist.
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
}

void ScholCountryPreference::enter(const std::vector<Country>& countries, const std::vector<qint64>& storedIds,
                                   bool loading)
{
    countries_ = countries;
    loading_ = loading;
    selected_.clear();
    // Walking the list instead of the ids gives the list's order, skips ids the list lacks and
    // takes a repeated id once: a list of 3, 5, 7 with stored ids 7, 9, 3 gives 3, 7.
    for (const Country& country : countries_) {
        if (std::ranges::find(storedIds, country.id) != storedIds.end()) {
            selected_.push_back(country);
        }
    }
    // Must be false before showChoices runs, or the chips would appear without the wait.
    ready_ = false;
    readyTimer_->start(kReadyDelay);
    rebuildSelected();
    showChoices();
}

// Leaves the timer and selected_ alone. A chosen country that the new list lacks keeps its chip,
// but once removed it is not offered below, because that row is built from countries_.
void ScholCountryPreference::setCountries(const std::vector<Country>& countries, bool loading)
{
    countries_ = countries;
    loading_ = loading;
    showChoices();
}

std::vector<SelectedCountryChip*> ScholCountryPreference::selectedChips() const
{
    std::vector<SelectedCountryChip*> chips;
    for (int i = 0; i < selectedFlow_->count(); ++i) {
        // The cast holds because rebuildSelected alone fills this layout.
        chips.push_back(static_cast<SelectedCountryChip*>(selectedFlow_->itemAt(i)->widget()));
    }
    return chips;
}

std::vector<VTapArea*> ScholCountryPreference::choiceChips() const
{
    std::vector<VTapArea*> chips;
    for (int i = 0; i < choicesFlow_->count(); ++i) {
        chips.push_back(static_cast<VTapArea*>(choicesFlow_->itemAt(i)->widget()));
    }
    return chips;
}

// The end of the wait is not enough while a load runs. If the list arrives after 800 ms, the
// spinner stays past the 500 ms until setCountries clears loading_; if it arrives after 200 ms,
// the chips still wait for the timer.
void ScholCountryPreference::becomeReady()
{
    ready_ = true;
    showChoices();
}

void ScholCountryPreference::toggleExpanded()
{
    expanded_ = !expanded_;
    foldMark_->setName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    retranslate();
    const auto* fading = qobject_cast<QGraphicsOpacityEffect*>(selectedBox_->graphicsEffect());
    // A press during a running fade starts from the opacity reached: folding for 150 of the 300 ms
    // leaves 0.5, and the way back runs from 0.5 to 1.0 without a jump. At rest the row is either
    // fully shown or hidden.
    const qreal from = fading ? fading->opacity() : selectedBox_->isVisible() ? 1.0 : 0.0;
    fold_.stop();
    auto* fade = new QGraphicsOpacityEffect(selectedBox_);
    fade->setOpacity(from);
    // Installing an effect deletes the one before it, so its opacity had to be read first.
    selectedBox_->setGraphicsEffect(fade);
    if (expanded_) {
        // Unfolding shows the row before the fade starts; left to the finished handler, it would
        // pop up only at the end.
        selectedBox_->show();
    }
    fold_.setStartValue(from);
    fold_.setEndValue(expanded_ ? 1.0 : 0.0);
    fold_.start();
}

void ScholCountryPreference::choose(const Country& country)
{
    // Keeps each id in selected_ at most once.
    if (std::ranges::any_of(selected_, [&](const Country& each) { return each.id == country.id; })) {
        return;
    }
    selected_.push_back(country);
    rebuildSelected();
    rebuildChoices();
    // Runs last, when selected_, both rows and the count already agree.
    updateSelectedCountryIds();
}

void ScholCountryPreference::remove(qint64 id)
{
    std::erase_if(selected_, [id](const Country& each) { return each.id == id; });
    rebuildSelected();
    rebuildChoices();
    updateSelectedCountryIds();
}

void ScholCountryPreference::updateSelectedCountryIds()
{
    std::vector<qint64> ids;
    ids.reserve(selected_.size());
    for (const Country& country : selected_) {
        ids.push_back(country.id);
    }
    onChanged_(ScholarshipField::countryIds, std::move(ids));
}

void ScholCountryPreference::showChoices()
{
    const bool waiting = !ready_ || loading_;
    // The page is set first because rebuildChoices reads the current index to decide whether to
    // build chips.
    below_->setCurrentIndex(waiting ? 0 : 1);
    rebuildChoices();
}

void ScholCountryPreference::rebuildSelected()
{
    // Read before clearFlow, since hiding the focused chip takes the focus away from it.
    const int focused = focusedIndex(selectedChips());
    clearFlow(selectedFlow_);
    const ScholarshipTexts& texts = l10n(this).scholarship();
    for (const Country& country : selected_) {
        // The id is copied into the closure because remove erases the very entry that `country`
        // refers to.
        auto* chip = new SelectedCountryChip(country, texts.scholarshipRemoveCountry(country.name),
                                             [this, id = country.id] { remove(id); }, selectedBox_);
        selectedFlow_->addWidget(chip);
        chip->show();
    }
    // The count in the header comes from selected_, so it is refreshed with each rebuild.
    retranslate();
    const std::vector<SelectedCountryChip*> chips = selectedChips();
    if (focused >= 0) {
        // The focus stays in the row of chips, on the one that took the removed one's place.
        if (!chips.empty()) {
            // Removing the middle one of three chips gives index 1 of the two left, the former
            // third; removing the last gives min(2, 1) = 1, its former neighbour.
            chips[size_t(std::min<int>(focused, int(chips.size()) - 1))]->removeButton()->setFocus(movedFocusReason());
        } else {
            header_->setFocus(movedFocusReason());
        }
    }
}

void ScholCountryPreference::rebuildChoices()
{
    const int focused = focusedIndex(choiceChips());
    clearFlow(choicesFlow_);
    // Behind the spinner the row stays empty; showChoices fills it when the page changes.
    if (below_->currentIndex() != 1) {
        return;
    }
    QWidget* holder = choicesFlow_->parentWidget();
    for (const Country& country : countries_) {
        if (std::ranges::any_of(selected_, [&](const Country& each) { return each.id == country.id; })) {
            continue;
        }
        // The chip holds its own copy of the country, so replacing countries_ leaves no dangling
        // reference in it.
        VTapArea* chip = countryChoiceChip(country, [this, country] { choose(country); }, holder);
        choicesFlow_->addWidget(chip);
        chip->show();
    }
    const std::vector<VTapArea*> chips = choiceChips();
    if (focused >= 0 && !chips.empty()) {
        chips[size_t(std::min<int>(focused, int(chips.size()) - 1))]->setFocus(movedFocusReason());
    }
}

void ScholCountryPreference::retranslate()
{
    const ScholarshipTexts& texts = l10n(this).scholarship();
    title_->setText(texts.scholarshipCountryTitle());
    text_->setText(texts.scholarshipCountryText());
    const QString count = texts.scholarshipCountriesSelected(int(selected_.size()));
    count_->setText(count);
    // Joins the count with what a press will do, so the name has to change with expanded_ as well
    // as with the choice.
    header_->setAccessibleName(count + QStringLiteral(", ") +
                               (expanded_ ? texts.scholarshipHideSelected() : texts.scholarshipShowSelected()));
    for (SelectedCountryChip* chip : selectedChips()) {
        chip->removeButton()->setAccessibleName(texts.scholarshipRemoveCountry(chip->country().name));
    }
}

} // namespace velmora
