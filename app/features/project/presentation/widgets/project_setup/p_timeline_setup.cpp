/*
 * Builds the wizard step where a project's start and end are picked through preset chips, two date
 * cards or suggested ends. An accepted change goes through update, which replaces the list, both
 * dates and the error together and lets refresh redraw what depends on them; report then hands the
 * list to the host. The calendar pickers answer asynchronously, and one shared flag keeps a second
 * from opening meanwhile. Labels are built empty and get their text from retranslate, which ends
 * in the same refresh.
 */
#include "features/project/presentation/widgets/project_setup/p_timeline_setup.h"

#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_setup/setup_step_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kChipIconSize = 18;
constexpr qreal kCardIconSize = 22;
constexpr qreal kChipRadius = 99;
constexpr qreal kEntranceFrom = 0.95;

} // namespace

TimelineChip::TimelineChip(const QString& icon, int days, QWidget* parent)
    : SetupCard(parent), days_(days), label_(new VLabel(QString(), textTheme().labelLarge.withWeight(600),
                                                         ThemeColor(&ColorScheme::primary), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceSm), qRound(tokens::spaceLg),
                            qRound(tokens::spaceSm));
    row->setSpacing(qRound(tokens::spaceSm));
    row->addWidget(new VIcon(icon, kChipIconSize, ThemeColor(&ColorScheme::primary), this), 0, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    setSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.08),
                .border = ThemeColor(&ColorScheme::primary).withOpacity(0.4),
                .radius = kChipRadius});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TimelineChip::setLabel(const QString& label)
{
    label_->setText(label);
    setAccessibleName(label);
    // With a fixed size policy the chip's width is its size hint, so the parent layout has to be
    // told when another text changes it, as on a change of language or start date.
    updateGeometry();
}

TimelineDateCard::TimelineDateCard(const QString& icon, QWidget* parent)
    : SetupCard(parent), icon_(new VIcon(icon, kCardIconSize, ThemeColor(&ColorScheme::primary), this)),
      label_(new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant), this)),
      value_(new VLabel(QString(), textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface), this)),
      trailing_(new VIcon(QStringLiteral("edit_calendar"), kChipIconSize, ThemeColor(&ColorScheme::primary), this))
{
    value_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXs));
    texts->addWidget(label_);
    texts->addWidget(value_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(qRound(tokens::spaceMd));
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
    // A hidden calendar icon keeps its room, so the text column has the same width with and
    // without a date.
    QSizePolicy keep = trailing_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    trailing_->setSizePolicy(keep);
}

// The two flags act separately: hasDate picks the surface, text style and trailing icon, enabled
// the leading icon's colour and whether presses count. The value takes the strong text colour when
// both hold; a placeholder stays muted even on an enabled card.
void TimelineDateCard::showDate(const QString& label, const QString& value, bool hasDate, bool enabled)
{
    label_->setText(label);
    value_->setText(value);
    trailing_->setVisible(hasDate);
    setInteractive(enabled);
    const ThemeColor content = enabled ? ThemeColor(&ColorScheme::onSurface)
                                       : ThemeColor(&ColorScheme::onSurfaceVariant);
    value_->setColor(hasDate ? content : ThemeColor(&ColorScheme::onSurfaceVariant));
    value_->setTextStyle(hasDate ? textTheme().titleMedium.withWeight(600) : textTheme().bodyMedium);
    icon_->setColor(enabled ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurfaceVariant));
    if (hasDate) {
        setSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                    .border = ThemeColor(&ColorScheme::primary).withOpacity(0.5),
                    .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.12),
                                            .blur = 8,
                                            .offset = QPointF(0, 2)}});
    } else {
        setSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(0.3),
                    .border = ThemeColor(&ColorScheme::outlineVariant)});
    }
}

// A null clock falls back to the system clock, so today() can use clock_ without a check. The
// widgets are made first, since translating and filling them both touch nearly all of them.
PTimelineSetup::PTimelineSetup(ProjectTimeline timeline, ProjectFieldChanged onFieldChanged,
                               std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), onFieldChanged_(std::move(onFieldChanged)), clock_(clock ? std::move(clock) : systemClock()),
      frame_(new SetupStepFrame(this))
{
    QWidget* content = frame_->widget();
    QVBoxLayout* column = frame_->column();
    // This is the layout that layout() returns in the entrance handlers below, so its margins move
    // the whole frame.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    intro_ = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content);
    intro_->setWordWrap(true);
    column->insertWidget(column->count() - 1, intro_);

    presetsTitle_ = new VLabel(QString(), textTheme().titleSmall.withWeight(600), ThemeColor(&ColorScheme::onSurface),
                               content);
    column->addWidget(presetsTitle_);
    column->addSpacing(qRound(tokens::spaceSm));
    auto* chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, qRound(tokens::spaceXs), 0, qRound(tokens::spaceXs));
    chipRow->setSpacing(qRound(tokens::spaceSm));
    // Just the icon and the day count are used here; retranslate fills in the labels by position.
    // The day count is captured by value because the preset list is a temporary that is gone after
    // the loop.
    for (const TimelinePreset& preset : timeline::presets(l10n(this).project())) {
        auto* chip = new TimelineChip(preset.icon, preset.days, chips);
        connect(chip, &QAbstractButton::clicked, this, [this, days = preset.days] { applyPreset(days); });
        chipRow->addWidget(chip);
        presets_.push_back(chip);
    }
    chipRow->addStretch(1);
    presetRow_ = new QScrollArea(content);
    presetRow_->setFrameShape(QFrame::NoFrame);
    presetRow_->setWidgetResizable(true);
    presetRow_->setFocusPolicy(Qt::NoFocus);
    presetRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    presetRow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    presetRow_->viewport()->setAutoFillBackground(false);
    presetRow_->setWidget(chips);
    presetRow_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(presetRow_);
    column->addSpacing(qRound(tokens::spaceXl));

    startCard_ = new TimelineDateCard(QStringLiteral("event"), content);
    startCard_->setObjectName(QStringLiteral("timelineStart"));
    endCard_ = new TimelineDateCard(QStringLiteral("flag"), content);
    endCard_->setObjectName(QStringLiteral("timelineEnd"));
    connect(startCard_, &QAbstractButton::clicked, this, [this] { selectStartDate(); });
    connect(endCard_, &QAbstractButton::clicked, this, [this] { selectEndDate(); });
    auto* cards = new QHBoxLayout;
    cards->setSpacing(qRound(tokens::spaceSm));
    cards->addWidget(startCard_, 1);
    auto* arrow = new VIcon(QStringLiteral("arrow_forward"), kChipIconSize, ThemeColor(&ColorScheme::onSurfaceVariant),
                            content);
    cards->addWidget(arrow, 0, Qt::AlignVCenter);
    cards->addWidget(endCard_, 1);
    column->addLayout(cards);

    // The banner keeps its gap to what follows only while it shows.
    bannerHolder_ = new QWidget(content);
    auto* bannerColumn = new QVBoxLayout(bannerHolder_);
    bannerColumn->setContentsMargins(0, 0, 0, qRound(tokens::spaceMd));
    banner_ = new VAlertCard(AlertType::error, QString(), bannerHolder_);
    bannerColumn->addWidget(banner_);
    column->addSpacing(qRound(tokens::spaceMd));
    column->addWidget(bannerHolder_);

    durationBox_ = new VSurface({.fill = ThemeColor(&ColorScheme::primaryContainer).withOpacity(0.25),
                                 .border = ThemeColor(&ColorScheme::primary).withOpacity(0.3)},
                                content);
    auto* durationRow = new QHBoxLayout(durationBox_);
    durationRow->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceMd), qRound(tokens::spaceLg),
                                    qRound(tokens::spaceMd));
    durationRow->setSpacing(qRound(tokens::spaceMd));
    durationRow->addWidget(new VIcon(QStringLiteral("schedule"), kCardIconSize, ThemeColor(&ColorScheme::primary),
                                     durationBox_),
                           0, Qt::AlignVCenter);
    auto* durationTexts = new QVBoxLayout;
    durationTexts->setSpacing(qRound(tokens::spaceXxs));
    durationTitle_ = new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant),
                                durationBox_);
    duration_ = new VLabel(QString(), textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface),
                           durationBox_);
    duration_->setWordWrap(true);
    durationTexts->addWidget(durationTitle_);
    durationTexts->addWidget(duration_);
    durationRow->addLayout(durationTexts, 1);
    column->addWidget(durationBox_);

    suggestionsBox_ = new QWidget(content);
    auto* suggestionColumn = new QVBoxLayout(suggestionsBox_);
    suggestionColumn->setContentsMargins(0, 0, 0, 0);
    suggestionColumn->setSpacing(qRound(tokens::spaceSm));
    suggestionsTitle_ = new VLabel(QString(), textTheme().titleSmall.withWeight(600),
                                   ThemeColor(&ColorScheme::onSurface), suggestionsBox_);
    suggestionColumn->addWidget(suggestionsTitle_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qRound(tokens::spaceSm));
    int index = 0;
    for (const int days : timeline::kSuggestionDays) {
        auto* chip = new TimelineChip(QStringLiteral("event_available"), days, suggestionsBox_);
        connect(chip, &QAbstractButton::clicked, this, [this, days] { takeSuggestion(days); });
        // Two chips to a row: indexes 0 and 1 fill row 0, and index 3 lands in row 1, column 1.
        grid->addWidget(chip, index / 2, index % 2, Qt::AlignLeft);
        suggestions_.push_back(chip);
        ++index;
    }
    // The empty third column takes the spare width, which keeps both chip columns together at the
    // left.
    grid->setColumnStretch(2, 1);
    suggestionColumn->addLayout(grid);
    column->addWidget(suggestionsBox_);

    info_ = new VInfoCard(QString(), content);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(info_);
    column->addStretch(1);

    entrance_.setDuration(kEntranceMs);
    entrance_.setStartValue(kEntranceFrom);
    entrance_.setEndValue(1.0);
    entrance_.setEasingCurve(QEasingCurve::OutElastic);
    // At scale 0.95 a step of 400 by 600 pixels gets side margins of 0.05 * 400 / 2 = 10 and a top
    // margin of 15; the bottom margin stays 0.
    connect(&entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Growing from the middle: the step's margins take what the scale leaves.
        const qreal scale = value.toReal();
        const int side = qRound((1 - scale) * width() / 2);
        const int top = qRound((1 - scale) * height() / 2);
        layout()->setContentsMargins(side, top, side, 0);
    });
    connect(&entrance_, &QVariantAnimation::finished, this, [this] { layout()->setContentsMargins(0, 0, 0, 0); });

    // Each tab stop in the order a person reads: the presets, the cards, the suggestions.
    QWidget::setTabOrder(presets_.back(), startCard_);
    QWidget::setTabOrder(startCard_, endCard_);
    QWidget::setTabOrder(endCard_, suggestions_.front());

    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    // The host's own list is shown through update without report, so building the step does not
    // call the host back.
    update(std::move(timeline), Error::none);
    enter();
}

QString PTimelineSetup::errorMessage() const
{
    const ProjectTexts& texts = l10n(this).project();
    switch (error_) {
    case Error::endReset:
        return texts.projectTimelineEndReset();
    case Error::endNotAfterStart:
        return texts.projectTimelineEndNotAfterStart();
    case Error::none:
        break;
    }
    return {};
}

// Read from the clock at each call, in local time, so a step left open past midnight counts from
// the new day.
QDate PTimelineSetup::today() const
{
    return QDateTime::fromMSecsSinceEpoch(clock_->currentMillis()).date();
}

void PTimelineSetup::enter()
{
    // start() does nothing on a running animation, so stopping first lets a repeated call play
    // from the beginning.
    entrance_.stop();
    entrance_.start();
}

// Overwrites both dates whatever was set before and clears the banner. With the clock on 10 March,
// a preset of 7 days gives 10 March 00:00 and 17 March. The list is reported before the toast is
// shown.
void PTimelineSetup::applyPreset(int days)
{
    const QDateTime start = timeline::startOfDay(today());
    update({start, timeline::later(start, days)}, Error::none);
    report();
    const ProjectTexts& texts = l10n(this).project();
    vFlushbar(this, texts.projectTimelineSetTo(timeline::presetLabel(days, texts)),
              {.type = FlushBarType::none,
               .duration = std::chrono::milliseconds(kToastMs),
               .flushbarPosition = FlushbarPosition::bottom,
               .flushbarStyle = FlushbarStyle::floating});
}

void PTimelineSetup::takeSuggestion(int days)
{
    // The same condition under which refresh shows the suggestions; in another state there would
    // be no start to count from, or a chosen end would be overwritten.
    if (!start_.isValid() || end_.isValid()) {
        return;
    }
    update({start_, timeline::later(start_, days)}, Error::none);
    report();
}

void PTimelineSetup::selectStartDate()
{
    if (picking_) {
        return;
    }
    const ProjectTexts& texts = l10n(this).project();
    const timeline::PickerRange range = timeline::startRange(today(), start_);
    // Raised before the picker starts, so that the callback is what lowers it, even if an answer
    // came back at once. Both pickers share the flag, so an open start picker blocks the end
    // picker too.
    picking_ = true;
    // With `this` as the context, the callback is dropped if the step is destroyed while the
    // picker is open.
    QCoro::connect(showDatePicker(this, {.helpText = texts.projectTimelineStartHelp(),
                                         .fieldLabel = texts.projectTimelineStartField(),
                                         .firstDate = range.first,
                                         .lastDate = range.last,
                                         .initialDate = range.initial}),
                   this, [this](std::optional<QDate> day) {
                       // Lowered before the answer is used, because pickStart may call the host,
                       // and a picker opened from there would otherwise be refused.
                       picking_ = false;
                       // A cancelled picker gives no day; the dates and a banner already showing
                       // then stay as they are.
                       if (day) {
                           pickStart(*day);
                       }
                   });
}

void PTimelineSetup::selectEndDate()
{
    // An end needs a start to be measured against. The end card is disabled without one, but the
    // method is public and checks for itself.
    if (picking_ || !start_.isValid()) {
        return;
    }
    const ProjectTexts& texts = l10n(this).project();
    const timeline::PickerRange range = timeline::endRange(today(), start_, end_);
    picking_ = true;
    QCoro::connect(showDatePicker(this, {.helpText = texts.projectTimelineEndHelp(),
                                         .fieldLabel = texts.projectTimelineEndField(),
                                         .firstDate = range.first,
                                         .lastDate = range.last,
                                         .initialDate = range.initial}),
                   this, [this](std::optional<QDate> day) {
                       picking_ = false;
                       if (day) {
                           pickEnd(*day);
                       }
                   });
}

// A new start wins over an end it has passed. With an end on 10 May, a start of 12 May leaves just
// that start and the endReset banner, while a start of 8 May keeps the end and shows no banner.
// The shortened list is reported as well, so the host learns that the end is gone.
void PTimelineSetup::pickStart(QDate day)
{
    const QDateTime start = timeline::startOfDay(day);
    if (end_.isValid() && end_ < start) {
        update({start}, Error::endReset);
    } else if (end_.isValid()) {
        update({start, end_}, Error::none);
    } else {
        update({start}, Error::none);
    }
    report();
}

void PTimelineSetup::pickEnd(QDate day)
{
    const QDateTime end = timeline::startOfDay(day);
    // The end has to lie after the start: with a start of 10 May 00:00, picking 10 May is refused
    // and 11 May is accepted.
    if (!start_.isValid() || end <= start_) {
        // A refusal sets just the error and redraws. Going through update would replace the list,
        // and an end chosen earlier has to survive; the banner stays until an accepted change
        // replaces the error.
        error_ = Error::endNotAfterStart;
        refresh();
        return;
    }
    update({start_, end}, Error::none);
    report();
}

// The one place that writes timeline_, start_ and end_, so the three cannot disagree; change a
// date through it and not through the fields. It does not notify the host, so callers follow it
// with report when the change should be passed on.
void PTimelineSetup::update(ProjectTimeline timeline, Error error)
{
    timeline_ = std::move(timeline);
    // A missing entry becomes an invalid QDateTime, which the rest of the step reads as not set:
    // an empty list clears both dates, a single entry leaves the end unset, and entries past the
    // second are not read.
    start_ = !timeline_.empty() ? timeline_[0] : QDateTime();
    end_ = timeline_.size() >= 2 ? timeline_[1] : QDateTime();
    error_ = error;
    refresh();
}

// Passes timeline_ as it stands, so it has to come after update. An empty callback is allowed and
// nothing is reported then.
void PTimelineSetup::report()
{
    if (onFieldChanged_) {
        onFieldChanged_(QStringLiteral("timeline"), timeline_);
    }
}

// Works from the stored dates and error alone, so it can be repeated without side effects on them.
// Without a start the end card is disabled; with a start alone that card opens and the suggestions
// show; with both dates the duration takes the suggestions' place.
void PTimelineSetup::refresh()
{
    const ProjectTexts& texts = l10n(this).project();
    const QString startLabel = texts.projectTimelineStartDate();
    const QString endLabel = texts.projectTimelineEndDate();
    const bool hasStart = start_.isValid();
    const bool hasEnd = end_.isValid();

    startCard_->showDate(startLabel, hasStart ? timeline::formatDate(start_) : texts.projectTimelineTapToSelect(),
                         hasStart, true);
    startCard_->setAccessibleName(hasStart ? texts.projectTimelineCardSelected(startLabel, timeline::formatDate(start_))
                                           : texts.projectTimelineCardTapToSelect(startLabel));
    const QString endValue = hasEnd     ? timeline::formatDate(end_)
                             : hasStart ? texts.projectTimelineTapToSelect()
                                        : texts.projectTimelineStartFirst();
    endCard_->showDate(endLabel, endValue, hasEnd, hasStart);
    endCard_->setAccessibleName(hasEnd     ? texts.projectTimelineCardSelected(endLabel, timeline::formatDate(end_))
                                : hasStart ? texts.projectTimelineCardTapToSelect(endLabel)
                                           : texts.projectTimelineCardDisabled(endLabel));

    banner_->setMessage(errorMessage());
    bannerHolder_->setVisible(error_ != Error::none);
    durationBox_->setVisible(hasStart && hasEnd);
    if (hasStart && hasEnd) {
        duration_->setText(timeline::duration(timeline::wholeDays(start_, end_), texts));
        durationBox_->setAccessibleName(durationTitle_->text() + QLatin1Char(' ') + duration_->text());
    }
    suggestionsBox_->setVisible(hasStart && !hasEnd);
    // The chips are relabelled even while their box is hidden. Without a start the brackets stay
    // empty, which goes unseen because the box is hidden then. With a start on 1 June, a 14-day
    // chip carries 15 June.
    for (TimelineChip* chip : suggestions_) {
        const QString date = hasStart ? timeline::formatDate(timeline::later(start_, chip->days())) : QString();
        chip->setLabel(QStringLiteral("%1 (%2)").arg(timeline::presetLabel(chip->days(), texts), date));
    }
}

void PTimelineSetup::retranslate()
{
    const ProjectTexts& texts = l10n(this).project();
    frame_->setHeading(texts.projectTimelineTitle(), texts.projectTimelineSubtitle());
    intro_->setText(texts.projectTimelineIntro());
    presetsTitle_->setText(texts.projectTimelineQuickPresets());
    // Paired with the chips by index, so the preset list must have the same length and order in
    // each language as when the chips were made.
    const std::vector<TimelinePreset> presets = timeline::presets(texts);
    for (std::size_t i = 0; i < presets_.size(); ++i) {
        presets_[i]->setLabel(presets[i].label);
    }
    durationTitle_->setText(texts.projectTimelineDurationTitle());
    suggestionsTitle_->setText(texts.projectTimelineSuggestedEnds());
    info_->setText(texts.projectTimelineInfo());
    // Comes last, because refresh builds the duration box's accessible name from the title set
    // above. It also renews the card texts and the banner in the new language.
    refresh();
}

} // namespace velmora
