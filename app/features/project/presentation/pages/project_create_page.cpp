/*
 * Runs the project wizard: five input steps and a progress page sit in one pager inside a progress
 * frame. Steps report through one callback to updateField, which stores the value in the form,
 * passes it on to steps that show it, and lets refresh tell the frame whether Continue is allowed.
 * updateProgress is the single place that changes the page, and reaching the last page sends the
 * creation. The answers come back through showCreation, which keeps phase and error in members so
 * that the progress view can be built before or after they arrive.
 */
#include "features/project/presentation/pages/project_create_page.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/p_timeline_setup.h"
#include "features/project/presentation/widgets/project_setup/p_type_setup.h"
#include "features/project/presentation/widgets/project_setup/project_types.h"
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kProgressSteps = 5;
// The success view's question and buttons: one readable column under the title.
constexpr int kActionsWidth = 360;

// A button's action run once its press has been handled: the frame makes its buttons anew.
std::function<void()> afterPress(QObject* context, std::function<void()> action)
{
    // A zero timer runs the action on a later pass of the event loop, after the button's own click
    // handling has returned. With the context object given, Qt drops the call if that object is
    // destroyed first.
    return [context, action = std::move(action)] { QTimer::singleShot(0, context, action); };
}

// The progress page's phase for a state of the page's own creation.
ProcessState processStateOf(const ProjectState* state)
{
    if (dynamic_cast<const ProjectCreateLoading*>(state)) {
        return ProcessState::inProgress;
    }
    if (dynamic_cast<const ProjectCreateSuccess*>(state)) {
        return ProcessState::completed;
    }
    if (dynamic_cast<const ProjectCreateFailure*>(state)) {
        return ProcessState::failed;
    }
    return ProcessState::initial;
}

QDateTime nowOf(const std::shared_ptr<const Clock>& clock)
{
    return QDateTime::fromMSecsSinceEpoch(clock->currentMillis());
}

} // namespace

// The form needs the opening time before the body runs, so the clock fallback appears here as well
// as below. It reads dependencies_, not the moved-from parameter, which relies on dependencies_
// being declared before form_.
ProjectCreatePage::ProjectCreatePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)),
      form_(nowOf(dependencies_.clock ? dependencies_.clock : systemClock()))
{
    setObjectName(QStringLiteral("projectCreatePage"));
    // Stored for the timeline step, which gets this clock for its own "today".
    if (!dependencies_.clock) {
        dependencies_.clock = systemClock();
    }
    // The steps keep this callback, so it holds the page through a QPointer: a report that comes
    // after the page is gone does nothing.
    const ProjectFieldChanged onChanged = [page = QPointer<ProjectCreatePage>(this)](const QString& key,
                                                                                      const ProjectFieldValue& value) {
        if (page) {
            page->updateField(key, value);
        }
    };
    const ProjectTexts& texts = l10n(this).project();
    type_ = new PTypeSetup(std::nullopt, projectTypes(texts), onChanged);
    general_ = new PGeneralInfoSetup(std::nullopt, std::nullopt, onChanged);
    // Questions and objectives start from the form's own lists, so the step and the map agree on
    // the one blank item before the person types.
    questions_ = new PQuestionsSetup(std::nullopt, form_.list(QStringLiteral("questions")), onChanged,
                                     *dependencies_.askAi);
    objectives_ = new PSpecificInfoSetup(form_.list(QStringLiteral("objectives")), onChanged, *dependencies_.askAi);
    timeline_ = new PTimelineSetup(form_.timeline(), onChanged, dependencies_.clock);
    // An empty holder takes the sixth place in the pager now; buildSubmission fills it later, so
    // the page numbers do not shift.
    submissionSlot_ = new QWidget;
    auto* slotColumn = new QVBoxLayout(submissionSlot_);
    slotColumn->setContentsMargins(0, 0, 0, 0);

    // Only the wizard's own moves change the page: nothing to swipe.
    pager_ = new SlidingPager;
    // The order here is the page number used by slideTo, by the form's checks and by the array in
    // isValid; moving a step means changing all of them. The casts give the braced list one
    // element type.
    for (QWidget* step : {static_cast<QWidget*>(type_), static_cast<QWidget*>(general_), static_cast<QWidget*>(questions_),
                          static_cast<QWidget*>(objectives_), static_cast<QWidget*>(timeline_), submissionSlot_}) {
        pager_->addWidget(step);
    }

    // canContinue starts false, since no type has been chosen. Title and subtitle are left out
    // here because retranslate sets them. Back on page 0 asks for page -1, which updateProgress
    // ignores.
    progress_ = new VProgressLayout({.currentStep = currentPage_,
                                     .totalSteps = ProjectCreateForm::kPages,
                                     .onBack = afterPress(this, [this] { prevPage(); }),
                                     .onNext = afterPress(this, [this] { nextPage(); }),
                                     .canContinue = isValid(),
                                     .content = pager_,
                                     .canPop = true,
                                     .onLeave = [this] { goHome(); },
                                     .backInputsStepBack = false,
                                     .connectivity = dependencies_.connectivity});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(progress_);

    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
}

// The array repeats the pager's order so that the current number finds its step. The range test
// comes first and guards the index; the form then decides on the values.
bool ProjectCreatePage::isValid() const
{
    const QWidget* steps[] = {type_, general_, questions_, objectives_, timeline_, submissionSlot_};
    const bool stepExists = currentPage_ >= 0 && currentPage_ < ProjectCreateForm::kPages && steps[currentPage_];
    return form_.isValid(currentPage_, stepExists);
}

void ProjectCreatePage::showEvent(QShowEvent* event)
{
    // Shown, the page is in its window: the progress page is made in that window's language.
    if (!submission_) {
        buildSubmission();
    }
    QWidget::showEvent(event);
}

// The form is updated before the steps, and refresh comes last because it judges the new value.
// The kind is tested before std::get, so a value of another kind under "type" or "name" is stored
// but not passed on, and does not throw here.
void ProjectCreatePage::updateField(const QString& key, const ProjectFieldValue& value)
{
    form_.set(key, value);
    // The steps that show what another reported: the chosen type, the title the questions are asked on.
    if (key == QStringLiteral("type") && type_ && std::holds_alternative<QString>(value)) {
        type_->setType(std::get<QString>(value));
    }
    if (key == QStringLiteral("name") && questions_ && std::holds_alternative<QString>(value)) {
        questions_->setName(std::get<QString>(value));
    }
    refresh();
}

void ProjectCreatePage::nextPage()
{
    updateProgress(currentPage_ + 1);
}

void ProjectCreatePage::prevPage()
{
    updateProgress(currentPage_ - 1);
}

// Moves to a page and does what entering it requires. Whether the current page is valid is not
// asked here; that reaches the frame as canContinue. From page 4, nextPage gives 5: the pager
// slides, leaving is switched to the guarded kind, then the project is sent.
void ProjectCreatePage::updateProgress(int page)
{
    // The progress page is left only by leaving the wizard.
    if (page < 0 || page >= ProjectCreateForm::kPages || page == currentPage_
        || currentPage_ == ProjectCreateForm::kProgressPage) {
        return;
    }
    // Set before refresh, which compares the frame's options with this number.
    currentPage_ = page;
    pager_->slideTo(page);
    if (page == ProjectCreateForm::kTimelinePage && timeline_) {
        timeline_->enter();
    }
    refresh();
    // Last, so that the progress page is current and the frame updated before an answer can
    // arrive. As the guard above refuses moves away from this page, another sending comes from a
    // retry.
    if (page == ProjectCreateForm::kProgressPage) {
        createProject();
    }
}

// Each call makes a new request from the form as it stands, with its own operation id to match
// answers by. The binding is made before the request is added, so that its first state is not
// missed.
void ProjectCreatePage::createProject()
{
    const auto request = std::make_shared<const ProjectCreate>(form_.request());
    // Only this page's latest creation moves its progress page: another screen's project reads leave it.
    creation_ = dependencies_.projects->bindOwn(this, request->operationId(),
                                                [this](const auto& state) { showCreation(state); });
    dependencies_.projects->add(request);
}

// Phase and error are stored even while there is no progress view, because buildSubmission starts
// the view from them.
void ProjectCreatePage::showCreation(const std::shared_ptr<const ProjectState>& state)
{
    const ProcessState next = processStateOf(state.get());
    if (next == ProcessState::initial) {
        return;
    }
    // Must precede runningText below, which picks its text by this member.
    createState_ = next;
    if (const auto* failed = dynamic_cast<const ProjectCreateFailure*>(state.get())) {
        createError_ = failureText(failed->failure, l10n(this));
    }
    if (submission_) {
        // The texts go in before the phase, so the view that the new phase brings up already has
        // its message.
        submission_->setErrorMessage(createError_);
        submission_->setSubtitle(runningText());
        submission_->setState(createState_);
    }
}

QString ProjectCreatePage::runningText() const
{
    const ProjectTexts& texts = l10n(this).project();
    return createState_ == ProcessState::inProgress ? texts.projectCreateRunning() : texts.projectCreateInitializing();
}

// Asks for the project anew before going to its screen, with true requesting the server's copy,
// because the project has just been created. Partner id 0 stands for no signed-in user or a user
// without a partner.
void ProjectCreatePage::viewProject()
{
    qint64 partnerId = 0;
    if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(dependencies_.users->state().get())) {
        partnerId = signedIn->user.partner ? signedIn->user.partner->id : 0;
    }
    dependencies_.projects->add(std::make_shared<ProjectGet>(partnerId, true));
    if (AppRouter* router = AppRouter::of(this)) {
        router->go(QStringLiteral("/projects"));
    }
}

void ProjectCreatePage::goHome()
{
    if (AppRouter* router = AppRouter::of(this)) {
        router->go(QStringLiteral("/home"));
    }
}

// Makes the progress view together with the two buttons and the question shown on success. It
// starts from the stored phase and error rather than from fixed values, so a creation already
// under way is shown as it is.
void ProjectCreatePage::buildSubmission()
{
    const ProjectTexts& texts = l10n(this).project();
    auto* actions = new QWidget;
    actions->setFixedWidth(kActionsWidth);
    auto* actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(qRound(tokens::spaceLg), 0, qRound(tokens::spaceLg), 0);
    actionColumn->setSpacing(qRound(tokens::spaceMd));
    auto* proceed = new VLabel(texts.projectCreateProceed(), textTheme().bodyMedium.withSize(14).withWeight(500),
                               ThemeColor(&ColorScheme::onSurface), actions);
    proceed->setAlignment(Qt::AlignHCenter);
    proceed->setWordWrap(true);
    proceed_ = proceed;
    viewProject_ = new VElevatedButton(texts.projectCreateViewProject(), afterPress(this, [this] { viewProject(); }),
                                       {}, actions);
    viewProject_->setObjectName(QStringLiteral("viewProject"));
    goHome_ = new VTextButton(texts.projectCreateGoHome(), afterPress(this, [this] { goHome(); }),
                              {.alignment = Qt::AlignHCenter}, actions);
    goHome_->setObjectName(QStringLiteral("goHome"));
    actionColumn->addWidget(proceed);
    actionColumn->addWidget(viewProject_);
    actionColumn->addWidget(goHome_, 0, Qt::AlignHCenter);
    // Retry goes through createProject and so sends the current map under a new id. onCompleted
    // does nothing: after success the page waits for the person to choose one of the buttons.
    submission_ = new VProcessIndicator({.state = createState_,
                                         .title = texts.projectCreateProgressTitle(),
                                         .subtitle = runningText(),
                                         .successTitle = texts.projectCreateSuccess(),
                                         .errorMessage = createError_,
                                         .onRetry = afterPress(this, [this] { createProject(); }),
                                         .onCompleted = [] {},
                                         .steps = kProgressSteps,
                                         .duration = dependencies_.progressRun,
                                         .successWidgets = {actions},
                                         .successAsset = QStringLiteral(":/svgs/project.svg")},
                                        *dependencies_.connectivity, submissionSlot_);
    submissionSlot_->layout()->addWidget(submission_);
    // Called again here because the new buttons get their accessible names there.
    retranslate();
}

// Brings the frame in line with the page and the form. With a long enough description, the title's
// tenth character turns canContinue from false to true and updates the frame once; the eleventh
// changes nothing and returns early.
void ProjectCreatePage::refresh()
{
    VProgressLayoutOptions options = progress_->options();
    const bool canContinue = isValid();
    // The wizard can be closed freely until the project is sent; on the progress page the frame
    // has to ask first.
    const bool canPop = currentPage_ != ProjectCreateForm::kProgressPage;
    // The frame makes its buttons anew with each change: it is told only of real ones.
    if (options.currentStep == currentPage_ && options.canContinue == canContinue && options.canPop == canPop) {
        return;
    }
    options.currentStep = currentPage_;
    options.canContinue = canContinue;
    options.canPop = canPop;
    progress_->setOptions(std::move(options));
}

// Starts from the frame's present options, so that step, validity and callbacks survive a change
// of language. The null checks matter: the buttons, the question and the progress view do not
// exist until the page is first shown.
void ProjectCreatePage::retranslate()
{
    const ProjectTexts& texts = l10n(this).project();
    VProgressLayoutOptions options = progress_->options();
    options.title = texts.projectCreateTitle();
    options.subtitle = texts.projectCreateSubtitle();
    progress_->setOptions(std::move(options));
    if (type_) {
        type_->setTypes(projectTypes(texts));
    }
    if (viewProject_) {
        viewProject_->setText(texts.projectCreateViewProject());
        viewProject_->setAccessibleName(viewProject_->text());
    }
    if (goHome_) {
        goHome_->setText(texts.projectCreateGoHome());
        goHome_->setAccessibleName(goHome_->text());
    }
    if (proceed_) {
        proceed_->setText(texts.projectCreateProceed());
    }
    if (submission_) {
        submission_->setSubtitle(runningText());
    }
}

} // namespace velmora
