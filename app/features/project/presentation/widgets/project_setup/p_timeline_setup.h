#pragma once

#include "features/project/presentation/widgets/project_setup/project_field_changed.h"
#include "features/project/presentation/widgets/project_setup/setup_card.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;
class QScrollArea;

namespace velmora {

class Clock;
class SetupStepFrame;
class VAlertCard;
class VIcon;
class VInfoCard;
class VLabel;
class VSurface;

// A pill of the timeline step that sets dates with one press: an icon and its label.
class TimelineChip final : public SetupCard {
    Q_OBJECT
public:
    TimelineChip(const QString& icon, int days, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    int days() const { return days_; }
    VLabel* label() const { return label_; }

private:
    int days_;
    VLabel* label_;
};

// One of the two date cards: its label over the date or what to do, raised once it holds a date.
class TimelineDateCard final : public SetupCard {
    Q_OBJECT
public:
    explicit TimelineDateCard(const QString& icon, QWidget* parent = nullptr);

    // The date shown, or the placeholder; a card that is not enabled ignores presses.
    void showDate(const QString& label, const QString& value, bool hasDate, bool enabled);
    VLabel* label() const { return label_; }
    VLabel* value() const { return value_; }
    VIcon* trailing() const { return trailing_; }

private:
    VIcon* icon_;
    VLabel* label_;
    VLabel* value_;
    VIcon* trailing_;
};

// The wizard's timeline step: quick presets, the start and end cards with their calendar pickers, the
// error banner, the duration once both dates are set, suggested ends while only the start is, and a
// tip. It starts from the host's "timeline" list and reports a new one, [start] or [start, end], on
// every accepted change; a cancelled picker or a refused end reports nothing. "Today" is the clock's.
class PTimelineSetup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEntranceMs = 200;
    static constexpr int kToastMs = 2000;

    PTimelineSetup(ProjectTimeline timeline, ProjectFieldChanged onFieldChanged, std::shared_ptr<const Clock> clock,
                   QWidget* parent = nullptr);

    const ProjectTimeline& timeline() const { return timeline_; }
    QDateTime startDate() const { return start_; }
    QDateTime endDate() const { return end_; }
    // The banner's message in the step's language; empty when there is none.
    QString errorMessage() const;

    // Start today at 00:00, end `days` calendar days later; the toast names the preset.
    void applyPreset(int days);
    // The end `days` calendar days after the start, kept as it is.
    void takeSuggestion(int days);
    // Open the pickers; their answer goes to pickStart / pickEnd.
    void selectStartDate();
    void selectEndDate();
    // A day the start or end picker returned.
    void pickStart(QDate day);
    void pickEnd(QDate day);
    // A picker is open, or its answer not yet taken.
    bool isPicking() const { return picking_; }
    // Plays the entrance: the step grows from 95 % to its size.
    void enter();

    QDate today() const;

    const std::vector<TimelineChip*>& presetChips() const { return presets_; }
    const std::vector<TimelineChip*>& suggestionChips() const { return suggestions_; }
    TimelineDateCard* startCard() const { return startCard_; }
    TimelineDateCard* endCard() const { return endCard_; }
    VAlertCard* errorBanner() const { return banner_; }
    QWidget* durationBox() const { return durationBox_; }
    VLabel* durationText() const { return duration_; }
    QWidget* suggestionsBox() const { return suggestionsBox_; }
    SetupStepFrame* frame() const { return frame_; }
    QVariantAnimation& entrance() { return entrance_; }

private:
    // What the banner says.
    enum class Error { none, endReset, endNotAfterStart };

    void update(ProjectTimeline timeline, Error error);
    void report();
    void refresh();
    void retranslate();

    ProjectFieldChanged onFieldChanged_;
    std::shared_ptr<const Clock> clock_;
    ProjectTimeline timeline_;
    QDateTime start_;
    QDateTime end_;
    Error error_ = Error::none;
    // While a picker is open, a second press opens none.
    bool picking_ = false;

    SetupStepFrame* frame_;
    VLabel* intro_;
    VLabel* presetsTitle_;
    QScrollArea* presetRow_;
    std::vector<TimelineChip*> presets_;
    TimelineDateCard* startCard_;
    TimelineDateCard* endCard_;
    QWidget* bannerHolder_;
    VAlertCard* banner_;
    QWidget* durationBox_;
    VLabel* durationTitle_;
    VLabel* duration_;
    QWidget* suggestionsBox_;
    VLabel* suggestionsTitle_;
    std::vector<TimelineChip*> suggestions_;
    VInfoCard* info_;
    QVariantAnimation entrance_;
};

} // namespace velmora
