/*
 * Draws a project's milestones as a column of steps and carries out what a tap on them asks for.
 * The list, the step widgets and the callbacks share one index, because rebuild() makes one step
 * per milestone in list order. Completing a milestone runs from confirmCompletion() through the
 * modal's answer to markAsComplete(), which sends an event to the bloc and waits for the matching
 * answer. Success picks the step to expand and calls onRefresh_; a new list comes in through
 * setMilestones(). Loading states from the bloc switch the completion offer off and on meanwhile.
 */
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/widgets/project_milestone/milestone_rules.h"
#include "features/project/presentation/widgets/project_milestone/milestone_step.h"

#include "core/common/builders/v_dialog_builder.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "core/utils/notify_user.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

// currentStep_ is worked out from the member milestones_, as the parameter has been moved from by
// then, so milestones_ must stay declared before currentStep_. onRefresh is later called without a
// check and must hold a callable.
PMilestones::PMilestones(Dependencies dependencies, std::vector<ProjectMilestone> milestones,
                         std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), milestones_(std::move(milestones)),
      onRefresh_(std::move(onRefresh)), currentStep_(milestoneStep(milestones_)), column_(new QWidget)
{
    stepsLayout_ = new QVBoxLayout(column_);
    stepsLayout_->setContentsMargins(0, int(tokens::spaceLg), 0, int(tokens::spaceLg));
    stepsLayout_->setSpacing(0);
    // This stretch stays the last item because rebuild() inserts the steps in front of it; it
    // takes the spare height and keeps the steps at the top.
    stepsLayout_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ResponsiveScroll(column_, tokens::contentWide));

    // The steps carry their texts; a language change draws them again.
    keepTranslated(this, [this](const AppLocalizations&) { rebuild(); });
    dependencies_.projects->bind(this, [this](const ProjectBloc::StatePtr& state) {
        const bool loading = dynamic_cast<const ProjectGetLoading*>(state.get()) != nullptr;
        // Steps are touched on a change alone. From false, a ProjectGetLoading turns completion
        // off, the next state of another type turns it on, and a further one of that kind does
        // nothing. The flag is kept because rebuild() needs it for steps made during a load.
        if (loading != projectLoading_) {
            projectLoading_ = loading;
            for (MilestoneStep* step : steps_) {
                step->setCompletionAllowed(!loading);
            }
        }
    });
}

PMilestones::~PMilestones()
{
    // The tab can go while a completion is still running, and the callback that normally closes
    // the dialog works on this widget. The QPointer is null when the dialog is already gone.
    if (waitDialog_) {
        waitDialog_->close();
    }
}

// currentStep_ is left alone, so the same position opens in the new list; if the list is too short
// to have that position, no step is expanded.
void PMilestones::setMilestones(std::vector<ProjectMilestone> milestones)
{
    milestones_ = std::move(milestones);
    rebuild();
}

void PMilestones::rebuild()
{
    // Deleting a widget also takes it out of its parent and layout, which leaves the stretch alone
    // at position 0 for the inserts below.
    for (MilestoneStep* step : steps_) {
        delete step;
    }
    steps_.clear();
    // Read once, so that all steps count their days from the same moment.
    const qint64 now = dependencies_.clock->currentMillis();
    for (std::size_t index = 0; index < milestones_.size(); ++index) {
        // The callbacks capture this index by value. It stays right for the life of the step,
        // since a new list replaces the steps as well.
        const int at = int(index);
        auto* step = new MilestoneStep(milestones_[index], at, index + 1 == milestones_.size(), now,
                                       {.expand = [this, at] { expand(at); },
                                        .openTasks = [this, at](int tab) { openTasks(at, tab); },
                                        .markComplete = [this, at] { confirmCompletion(at); }},
                                       column_);
        step->setCompletionAllowed(!projectLoading_);
        step->setExpanded(at == currentStep_);
        stepsLayout_->insertWidget(at, step);
        step->show(); // at once, not on the layout's next turn
        steps_.push_back(step);
    }
}

void PMilestones::expand(int step)
{
    // Stored as well as shown, because rebuild() reads it to expand the same step again after a
    // language change or a reload.
    currentStep_ = step;
    for (std::size_t index = 0; index < steps_.size(); ++index) {
        steps_[index]->setExpanded(int(index) == step);
    }
}

void PMilestones::openTasks(int step, int tab)
{
    // Without a router above this widget the tap does nothing. The push is not awaited, so no code
    // here runs when the tasks page closes.
    if (auto* router = AppRouter::of(this)) {
        [[maybe_unused]] auto opened = router->push(
            QStringLiteral("/tasks"),
            ArgumentMap{{"current_index", qint64(tab)}, {"milestone", milestones_.at(std::size_t(step))}});
    }
}

QWidget* PMilestones::buildCompleteTaskModal(int step)
{
    const ProjectTexts& texts = l10n(this).project();
    const TextTheme& type = textTheme();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("completeMilestoneConfirmation"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceMd));
    auto* title = new VLabel(texts.projectMilestoneConfirmTitle(), type.titleLarge.withWeight(600), std::nullopt, content);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    // The count decides the wording alone: with 3 ongoing tasks the message mentions them, with 0
    // it takes the other text, and confirming is possible in both cases.
    const bool ongoing = milestones_.at(std::size_t(step)).ongoingTaskCount > 0;
    auto* message = new VLabel(ongoing ? texts.projectMilestoneConfirmOngoing() : texts.projectMilestoneConfirmNoOngoing(),
                               type.bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content);
    message->setObjectName(QStringLiteral("confirmationMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    column->addSpacing(int(tokens::spaceSm));

    // The overlay is looked up at the click, not here, because the content is built before it is
    // put into one. The bool given to close() is the answer that confirmCompletion() reads.
    const auto closeWith = [content](bool confirmed) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
            overlay->close(confirmed);
        }
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(tokens::spaceMd));
    auto* cancel = new VTextButton(texts.projectMilestoneCancel(), [closeWith] { closeWith(false); },
                                   {.alignment = Qt::AlignCenter, .style = {.foregroundColor = ThemeColor(&ComponentColors::errorText)}},
                                   content);
    cancel->setObjectName(QStringLiteral("cancelCompletion"));
    auto* confirm = new VElevatedButton(texts.projectMilestoneConfirm(), [closeWith] { closeWith(true); }, {}, content);
    confirm->setObjectName(QStringLiteral("confirmCompletion"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);
    return content;
}

void PMilestones::confirmCompletion(int step)
{
    const AlertDialogOptions options{.barrierDismissible = true};
    QCoro::connect(vShowAlertDialog(buildCompleteTaskModal(step), this, options), this, [this, step](std::any answer) {
        // A dialog dismissed by its barrier leaves no confirmation, so has_value() is tested
        // before the cast. The cast must name the exact type passed to close(), here bool, or it
        // throws.
        if (answer.has_value() && std::any_cast<bool>(answer)) {
            markAsComplete(step);
        }
    });
}

void PMilestones::markAsComplete(int step)
{
    const ProjectTexts& texts = l10n(this).project();
    waitDialog_ = vLoadingDialog(this, texts.projectMilestoneCompleting());
    const auto event = std::make_shared<const ProjectMarkMilestoneComplete>(milestones_.at(std::size_t(step)).id);
    // Bound before the event is added below, so that an early answer is not missed. The operation
    // id ties the callback to this request, and completion_ holds the binding after this method
    // returns.
    completion_ = dependencies_.projects->bindOwn(this, event->operationId(), [this](const ProjectBloc::StatePtr& state) {
        const bool done = dynamic_cast<const ProjectMilestoneCompleteSuccess*>(state.get()) != nullptr;
        // States that are neither success nor failure leave the wait dialog open and the binding
        // in place.
        if (!done && !dynamic_cast<const ProjectMilestoneCompleteFailure*>(state.get())) {
            return;
        }
        if (waitDialog_) {
            waitDialog_->close();
        }
        // Fetched again when the answer arrives, so the message follows the language of that
        // moment and not that of the request.
        const ProjectTexts& texts = l10n(this).project();
        if (!done) {
            // The list and the expanded step stay as they were; nothing is read again.
            vFlushbar(this, texts.projectMilestoneCompleteFailed(), {.type = FlushBarType::error});
            return;
        }
        // Counted on the list as it stood, before the reload replaces it.
        expand(milestoneStep(milestones_, true));
        // Runs after expand(), so a list that arrives through setMilestones() is drawn with the
        // step just chosen.
        onRefresh_();
        helpers::notifyUser(this, texts.projectMilestoneCompleteDone(),
                            {.type = FlushBarType::success,
                             .position = FlushbarPosition::top,
                             .style = FlushbarStyle::floating});
    });
    dependencies_.projects->add(event);
}

} // namespace velmora
