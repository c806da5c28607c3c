/*
 * Runs the subscription wizard as one form_ edited by four step widgets and sent by a fifth page.
 * An edit goes through updateField into form_, and refresh then tells the frame whether the step
 * may be left. Moves go through updateProgress, which refills the step from form_, slides the
 * pager and, on the submission step, calls subscribe. Bloc states come back along two paths:
 * follow takes the country states for the whole page, and showSubmission takes those of the page's
 * own latest subscription.
 */
#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"
#include "features/scholarship/presentation/widgets/schol_academic_info.h"
#include "features/scholarship/presentation/widgets/schol_country_preference.h"
#include "features/scholarship/presentation/widgets/schol_details.h"
#include "features/scholarship/presentation/widgets/schol_study_preference.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

using scholarship_wizard::kSubmitStep;
using scholarship_wizard::kTotalSteps;

// A button's action run once its press has been handled: the frame makes its buttons anew.
std::function<void()> afterPress(QObject* context, std::function<void()> action)
{
    // A zero timer runs the action on the next pass of the event loop, when the button's own
    // handler has returned, so the action may replace that button. With context as the receiver,
    // the call is dropped if the page is destroyed first.
    return [context, action = std::move(action)] { QTimer::singleShot(0, context, action); };
}

// Wraps a step so that it can scroll vertically. The area becomes the step's parent and so owns
// it; the caller has to place the returned area in a parent.
QWidget* scrolled(QWidget* step)
{
    auto* scroll = new QScrollArea;
    // The step follows the viewport's width, which is why the horizontal bar can be switched off
    // below.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab goes to the step's controls, which the area scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    step->setAutoFillBackground(false);
    scroll->setWidget(step);
    return scroll;
}

// The submission's phase for a state of the page's own subscription.
ProcessState processStateOf(const ScholarshipState* state)
{
    if (dynamic_cast<const ScholarshipSubscribeLoading*>(state)) {
        return ProcessState::inProgress;
    }
    if (dynamic_cast<const ScholarshipSubscribeSuccess*>(state)) {
        return ProcessState::completed;
    }
    if (dynamic_cast<const ScholarshipSubscribeFailure*>(state)) {
        return ProcessState::failed;
    }
    // Any other state counts as not started, and so does a null pointer, since dynamic_cast of
    // null gives null.
    return ProcessState::initial;
}

} // namespace

ScholarshipSubscribePage::ScholarshipSubscribePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), form_(scholarship_wizard::initialForm())
{
    setObjectName(QStringLiteral("scholarshipSubscribePage"));
    // The same callback goes to all four steps, so each edit reaches form_ by one route, whichever
    // widget it came from.
    const ScholarshipFieldChanged onChanged = [this](ScholarshipField field, ScholarshipValue value) {
        updateField(field, value);
    };
    academic_ = new ScholAcademicInfo(onChanged);
    study_ = new ScholStudyPreference(onChanged);
    details_ = new ScholDetails(onChanged);
    countryStep_ = new ScholCountryPreference(onChanged, dependencies_.countryWait);
    submissionSlot_ = new QWidget;
    auto* slotColumn = new QVBoxLayout(submissionSlot_);
    slotColumn->setContentsMargins(0, 0, 0, 0);

    // Only the wizard's own moves change the page: nothing to swipe.
    pager_ = new SlidingPager;
    // The order sets the page indexes, and updateProgress passes its step number straight to
    // slideTo: academic is 0, study 1, details 2, countries 3 and the submission 4. A step moved
    // here must also move in showStep and isStepValid. The country step goes in without the scroll
    // wrapper.
    for (QWidget* step : {scrolled(academic_), scrolled(study_), scrolled(details_), static_cast<QWidget*>(countryStep_),
                          submissionSlot_}) {
        pager_->addWidget(step);
    }
    // The first step is visible without a call to updateProgress, so the initial answers are put
    // in by hand.
    academic_->showValues(form_.gpa, form_.englishProficiency);
    study_->showNotes(form_.notes);
    details_->showValues(form_.studyLevel, form_.scholarshipType);

    // Back and next read currentStep_ when the delayed action runs, not when the options are
    // built, so these two callbacks stay right for every step.
    progress_ = new VProgressLayout({.currentStep = currentStep_,
                                     .totalSteps = kTotalSteps,
                                     .onBack = afterPress(this, [this] { updateProgress(currentStep_ - 1); }),
                                     .onNext = afterPress(this, [this] { updateProgress(currentStep_ + 1); }),
                                     .canContinue = scholarship_wizard::isStepValid(form_, currentStep_),
                                     .content = pager_,
                                     .canPop = true,
                                     .onLeave = [this] { goHome(); },
                                     .connectivity = dependencies_.connectivity});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(progress_);

    keepTranslated(this, [this](const AppLocalizations& texts) {
        // setOptions takes a whole set, so the current options are copied and only the texts
        // replaced; step and validity stay as they were.
        VProgressLayoutOptions options = progress_->options();
        options.title = texts.scholarship().scholarshipWizardTitle();
        options.subtitle = texts.scholarship().scholarshipWizardSubtitle();
        progress_->setOptions(std::move(options));
        // The button is null until buildSubmission has run, which gives it its first text itself.
        if (goHome_) {
            goHome_->setText(texts.scholarship().scholarshipGoHome());
            goHome_->setAccessibleName(goHome_->text());
        }
    });

    // Bound before the two requests are added, so that their loading states are heard as well.
    dependencies_.scholarships->bind(this, [this](const auto& state) { follow(state); });
    dependencies_.scholarships->add(std::make_shared<ScholarshipGetStudyFields>());
    dependencies_.scholarships->add(std::make_shared<ScholarshipGetCountries>());
}

VElevatedButton* ScholarshipSubscribePage::goHomeButton() const
{
    // Null until the page is first shown, and null again if the button has been deleted, since
    // goHome_ is a QPointer.
    return goHome_;
}

void ScholarshipSubscribePage::showEvent(QShowEvent* event)
{
    // Shown, the page is in its window: the submission is made in that window's language.
    if (!submission_) {
        buildSubmission();
    }
    QWidget::showEvent(event);
}

void ScholarshipSubscribePage::updateField(ScholarshipField field, const ScholarshipValue& value)
{
    // The form changes first because refresh judges the step by what form_ holds.
    scholarship_wizard::setField(form_, field, value);
    refresh();
}

void ScholarshipSubscribePage::updateProgress(int step)
{
    // Moves past either end are ignored, as is a move to the current step: back on step 0 asks for
    // -1 and nothing happens. Ignoring the same step also keeps the submission step from sending
    // twice.
    if (step < 0 || step >= kTotalSteps || step == currentStep_) {
        return;
    }
    // Set before refresh, which checks validity for currentStep_. The subscription starts last,
    // when the frame already shows the submission step with canPop off.
    currentStep_ = step;
    showStep(step);
    pager_->slideTo(step);
    refresh();
    if (step == kSubmitStep) {
        subscribe();
    }
}

void ScholarshipSubscribePage::showStep(int step)
{
    // A step comes into view with the stored answers.
    switch (step) {
    case 0:
        academic_->showValues(form_.gpa, form_.englishProficiency);
        break;
    case 1:
        study_->showNotes(form_.notes);
        break;
    case 2:
        details_->showValues(form_.studyLevel, form_.scholarshipType);
        break;
    case 3:
        // The countries may still be loading here, so the flag goes along with the list; follow
        // passes on the result when it arrives.
        countryStep_->enter(countries_, form_.countryIds, countriesLoading_);
        break;
    default:
        break;
    }
}

void ScholarshipSubscribePage::subscribe()
{
    // The event is built from form_ as it stands now. A retry comes through here too and gets a
    // new event with its own operation id.
    const auto request = std::make_shared<const ScholarshipSubscribe>(form_);
    // Only this page's latest subscription moves its submission view.
    subscription_ = dependencies_.scholarships->bindOwn(this, request->operationId(),
                                                        [this](const auto& state) { showSubmission(state); });
    // Added only after bindOwn, so the loading state of this request finds its listener.
    dependencies_.scholarships->add(request);
}

void ScholarshipSubscribePage::follow(const std::shared_ptr<const ScholarshipState>& state)
{
    if (dynamic_cast<const ScholarshipCountriesLoading*>(state.get())) {
        countriesLoading_ = true;
    } else if (const auto* loaded = dynamic_cast<const ScholarshipCountriesSuccess*>(state.get())) {
        // Copied, since the state is const and shared with other listeners. Loading and failure
        // leave countries_ alone, so a list loaded earlier stays usable.
        countries_ = loaded->countries;
        countriesLoading_ = false;
    } else if (dynamic_cast<const ScholarshipCountriesFailure*>(state.get())) {
        countriesLoading_ = false;
    } else {
        // States of other operations end here and don't disturb the country step.
        return;
    }
    countryStep_->setCountries(countries_, countriesLoading_);
}

void ScholarshipSubscribePage::showSubmission(const std::shared_ptr<const ScholarshipState>& state)
{
    // Phase and error are kept in members, so buildSubmission can start from them if the view
    // doesn't exist yet.
    submitState_ = processStateOf(state.get());
    if (const auto* failed = dynamic_cast<const ScholarshipSubscribeFailure*>(state.get())) {
        submitError_ = failureText(failed->failure, l10n(this));
    }
    if (submission_) {
        // The message goes in before the phase, so the text is already current when the phase
        // turns to failed.
        submission_->setErrorMessage(submitError_);
        submission_->setState(submitState_);
    }
}

void ScholarshipSubscribePage::buildSubmission()
{
    const ScholarshipTexts& texts = l10n(this).scholarship();
    goHome_ = new VElevatedButton(texts.scholarshipGoHome(), afterPress(this, [this] { goHome(); }),
                                  {});
    goHome_->setAccessibleName(goHome_->text());
    // The wrapper gives the button side margins within the success view.
    auto* padded = new QWidget;
    auto* row = new QVBoxLayout(padded);
    row->setContentsMargins(qRound(tokens::spaceLg), 0, qRound(tokens::spaceLg), 0);
    row->addWidget(goHome_);
    // Starts from the stored phase and error rather than from blank ones. Retry calls subscribe,
    // which sends form_ again without a step change.
    submission_ = new VProcessIndicator({.state = submitState_,
                                         .title = texts.scholarshipWizardTitle(),
                                         .subtitle = texts.scholarshipSubmitSubtitle(),
                                         .successTitle = texts.scholarshipSubmitSuccess(),
                                         .errorMessage = submitError_,
                                         .onRetry = afterPress(this, [this] { subscribe(); }),
                                         .onCompleted = [] {},
                                         .steps = kTotalSteps,
                                         .duration = dependencies_.progressRun,
                                         .successWidgets = {padded},
                                         .successAsset = QStringLiteral(":/svgs/scholarship.svg")},
                                        *dependencies_.connectivity, submissionSlot_);
    submissionSlot_->layout()->addWidget(submission_);
}

void ScholarshipSubscribePage::goHome()
{
    // Without a router around the page, the call does nothing.
    if (AppRouter* router = AppRouter::of(this)) {
        router->go(QStringLiteral("/home"));
    }
}

void ScholarshipSubscribePage::refresh()
{
    VProgressLayoutOptions options = progress_->options();
    const bool canContinue = scholarship_wizard::isStepValid(form_, currentStep_);
    const bool canPop = currentStep_ != kSubmitStep;
    // The frame makes its buttons anew with each change: it is told only of real ones.
    if (options.currentStep == currentStep_ && options.canContinue == canContinue && options.canPop == canPop) {
        return;
    }
    options.currentStep = currentStep_;
    options.canContinue = canContinue;
    options.canPop = canPop;
    progress_->setOptions(std::move(options));
}

} // namespace velmora
