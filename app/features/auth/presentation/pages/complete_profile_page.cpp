/*
 * Runs the profile wizard, or in update mode its academic step alone, over one form held by the
 * page. The step widgets report changes through a callback, the page stores them, and refresh()
 * brings the academic step and the frame up to date. Arriving at the finish step sends the form to
 * AuthBloc, whose states come back twice: render() draws them and react() acts on them. User
 * records arriving meanwhile are merged in without losing answers not yet saved. The finish step
 * is built when the page is first shown, so states seen earlier are kept in fields until then.
 */
#include "features/auth/presentation/pages/complete_profile_page.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_text_button.h"
#include "core/error/failure_text.h"
#include "core/platform/cloud_messaging.h"
#include "core/route/app_router.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"
#include "features/auth/presentation/widgets/profile/name_profile.h"
#include "features/auth/presentation/widgets/profile/path_selection.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcCompleteProfile, "velmora.auth.complete_profile")

const QString kPrefix = QStringLiteral("[CompleteProfilePage] ");

// What asking for the device token gave.
struct DeviceTokenAnswer {
    std::optional<Secret> token;
    // The platform has no cloud messaging.
    bool unavailable = false;
    // Why the permission or the token could not be had.
    std::optional<QString> error;
};

// Turns exceptions into an answer, so the caller's continuation has one value to sort. The service
// is taken by value: the coroutine's frame keeps it alive while it waits.
QCoro::Task<DeviceTokenAnswer> askDeviceToken(std::shared_ptr<PushNotificationService> push)
{
    try {
        co_return DeviceTokenAnswer{.token = co_await push->subscribe()};
    } catch (const MissingPlatformImplementation& e) {
        // The error is filled here too, so a caller has to test unavailable first.
        co_return DeviceTokenAnswer{.unavailable = true, .error = QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        co_return DeviceTokenAnswer{.error = QString::fromUtf8(e.what())};
    }
}

// A button's action run once its press has been handled: it may rebuild or retarget the button.
std::function<void()> afterPress(QObject* context, std::function<void()> action)
{
    // A zero timer runs the action from the event loop, when the button's own handler has
    // returned; if the context is destroyed before that, it does not run.
    return [context, action = std::move(action)] { QTimer::singleShot(0, context, action); };
}

// The finish step's phase for an account state.
ProcessState processStateOf(const AuthState* state)
{
    if (dynamic_cast<const AuthLoading*>(state)) {
        return ProcessState::inProgress;
    }
    if (dynamic_cast<const AuthUpdateAccountSuccess*>(state)) {
        return ProcessState::completed;
    }
    if (dynamic_cast<const AuthUpdateAccountFailure*>(state)) {
        return ProcessState::failed;
    }
    return ProcessState::initial;
}

} // namespace

// The step is clamped while still 64 bits wide and narrowed after that, so a huge value cannot
// wrap: -1 becomes 0, and anything past the finish step becomes the finish step.
CompleteProfilePage::CompleteProfilePage(CompleteProfileArguments arguments, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), updateMode_(arguments.isUpdateMode),
      currentStep_(int(std::clamp<qint64>(arguments.initialStep, 0, ProfileForm::kFinishStep)))
{
    // The record fills the form before the name fields take their first texts.
    if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(dependencies_.users->state().get())) {
        form_.refill(signedIn->user);
    }
    const ProfileChanged onChanged = [this](ProfileField field, const ProfileValue& value) { updateField(field, value); };

    academic_ = new AcademicBackground(onChanged);
    QWidget* content = nullptr;
    QWidget* footer = nullptr;
    if (updateMode_) {
        currentStep_ = kAcademicStep;
        content = scrolled(academic_);
        save_ = new VElevatedButton(QString(), afterPress(this, [this] { updateProfile(); }));
        footer = save_;
    } else {
        // These two get their values only here, as refresh() later feeds the academic step alone;
        // form_ has to be filled before this line.
        name_ = new NameProfile(form_.name, form_.preferedName.value_or(QString()), onChanged, new ChangeAccount);
        path_ = new PathSelection(form_.researcherType, onChanged);
        finishSlot_ = new QWidget;
        new QVBoxLayout(finishSlot_);
        finishSlot_->layout()->setContentsMargins(0, 0, 0, 0);
        pager_ = new SlidingPager;
        // Every step scrolls, the finish one included: the page fits the smallest window allowed.
        for (QWidget* step : {scrolled(name_), scrolled(path_), scrolled(academic_), scrolled(finishSlot_)}) {
            // The order of adding has to match the step numbers, since slideTo() is given
            // currentStep_.
            pager_->addWidget(step);
        }
        // Shown at its step from the start, without a slide.
        pager_->slideTo(currentStep_, false);
        content = pager_;
    }

    // Back and next go through afterPress() because a step change makes the frame build its
    // buttons anew, which would otherwise happen inside the press of one of them.
    progress_ = new VProgressLayout({.currentStep = currentStep_,
                                     .totalSteps = updateMode_ ? 0 : kTotalSteps,
                                     .onBack = afterPress(this, [this] { prevPage(); }),
                                     .onNext = afterPress(this, [this] { nextPage(); }),
                                     .canContinue = form_.isValid(currentStep_),
                                     .content = content,
                                     .footer = footer,
                                     .connectivity = dependencies_.connectivity});
    // The frame is the whole page; update mode is left by its back arrow.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(progress_);

    dependencies_.users->listen(this, [this](const AppUserCubit::StatePtr& state) {
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            updateUserData(signedIn->user);
        }
    });
    // Two subscriptions to one bloc: render() derives what is on screen from the state, react()
    // does what must follow it, such as moving on, showing a message or taking a list.
    dependencies_.auth->bind(this, [this](const AuthBloc::StatePtr& state) { render(state); });
    dependencies_.auth->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
    refresh();
    // Registered once progress_ exists, because retranslate() uses it unchecked. It also gives the
    // save button the text it was made without.
    keepTranslated(this, [this](const AppLocalizations& texts) { retranslate(texts); });

    // The lists start empty on every page: the repository decides whether the server is asked.
    dependencies_.auth->add(std::make_shared<AuthGetPrograms>());
    dependencies_.auth->add(std::make_shared<AuthGetCountries>());
}

// Null until the finish step has first been reached, and in update mode throughout.
VElevatedButton* CompleteProfilePage::allowNotificationsButton() const
{
    return allow_;
}

VTextButton* CompleteProfilePage::notNowButton() const
{
    return notNow_;
}

VElevatedButton* CompleteProfilePage::saveButton() const
{
    return save_;
}

// A page can be shown more than once; testing finish_ keeps the step from being built again. In
// update mode there is no slot and nothing is built.
void CompleteProfilePage::showEvent(QShowEvent* event)
{
    // Shown, the page is in its window: the finish step is made in that window's language.
    if (finishSlot_ && !finish_) {
        buildFinish();
    }
    QWidget::showEvent(event);
}

void CompleteProfilePage::retranslate(const AppLocalizations& texts)
{
    // Starts from a copy of the present options, so the step, footer and actions outlive a change
    // of language.
    VProgressLayoutOptions options = progress_->options();
    options.title = texts.auth().profileWizardTitle();
    options.subtitle = texts.auth().profileWizardSubtitle();
    progress_->setOptions(std::move(options));
    if (save_) {
        save_->setText(texts.auth().profileSave());
        save_->updateGeometry();
    }
    if (allow_) {
        allow_->setText(texts.auth().profileAllowNotifications());
        notNow_->setText(texts.auth().profileNotNow());
    }
    if (start_) {
        start_->setText(texts.auth().profileStartUsing());
    }
}

// Takes the phase and the error text from the fields that render() keeps, so an update answered
// before the first showing is not lost. Connectivity is dereferenced here and must therefore be
// set whenever the wizard is used.
void CompleteProfilePage::buildFinish()
{
    const AuthTexts& texts = l10n(this).auth();
    start_ = new VElevatedButton(texts.profileStartUsing(), afterPress(this, [this] {
                                     if (AppRouter* router = AppRouter::of(this)) {
                                         router->go(QStringLiteral("/home"));
                                     }
                                 }),
                                 {.icon = QStringLiteral("arrow_forward"), .iconPosition = VElevatedButtonIconPosition::end});
    finish_ = new VProcessIndicator({.state = finishState_,
                                     .title = texts.profileFinishTitle(),
                                     .subtitle = texts.profileFinishSubtitle(),
                                     .successTitle = texts.profileFinishSuccessTitle(),
                                     .errorMessage = finishError_,
                                     .onRetry = afterPress(this, [this] { updateProfile(); }),
                                     .onCompleted = [] {},
                                     .steps = kTotalSteps,
                                     .duration = dependencies_.progressRun,
                                     .successWidgets = {start_},
                                     .successAsset = QStringLiteral(":/svgs/welcome.svg")},
                                    *dependencies_.connectivity, finishSlot_);
    finishSlot_->layout()->addWidget(finish_);
}

QWidget* CompleteProfilePage::scrolled(QWidget* step)
{
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    step->setAutoFillBackground(false);
    scroll->setWidget(step);
    return scroll;
}

void CompleteProfilePage::updateUserData(const User& user)
{
    // Copied before refill() overwrites it, to save the unsaved answers. If only the country was
    // edited and a record brings another country and level, the level follows the record and the
    // country stays as chosen.
    const ProfileForm given = form_;
    form_.refill(user);
    for (ProfileField field : edited_) {
        form_.set(field, given.get(field));
    }
    refresh();
}

void CompleteProfilePage::updateField(ProfileField field, const ProfileValue& value)
{
    // Stored after the current event, and only while the page is still there.
    QTimer::singleShot(0, this, [this, field, value] {
        form_.set(field, value);
        edited_.insert(field);
        refresh();
    });
}

void CompleteProfilePage::updateProgress(int step, bool animated)
{
    currentStep_ = step;
    if (pager_) {
        // The step may lie past the finish step, where nextPage() takes it after a save; the pager
        // then stays on the last page while currentStep_ keeps the higher number.
        pager_->slideTo(std::min(step, ProfileForm::kFinishStep), animated);
    }
    refresh();
}

void CompleteProfilePage::nextPage()
{
    updateProgress(currentStep_ + 1);
    // Only arriving sends the form. From the academic step, next reaches kFinishStep and the
    // update goes out; its success calls this method again, which gives kFinishStep + 1, so
    // nothing is sent twice.
    if (currentStep_ == ProfileForm::kFinishStep) {
        updateProfile();
    }
}

void CompleteProfilePage::prevPage()
{
    if (currentStep_ > 0) {
        updateProgress(currentStep_ - 1);
    }
}

// Shared by the save button, the arrival at the finish step and the retry there. Sends the form as
// a whole, not just the edited fields; AuthBloc drops a request added while one still runs.
void CompleteProfilePage::updateProfile()
{
    dependencies_.auth->add(std::make_shared<AuthUpdateAccount>(form_.toWire()));
}

void CompleteProfilePage::allowNotifications()
{
    isSubscribing_ = true;
    // Shows the allow button as loading and takes the action from both buttons, so a second
    // request cannot be started while the first is out.
    refresh();
    // Bound to the page: if it is gone when the answer comes, the callback is not run.
    QCoro::connect(askDeviceToken(dependencies_.push), this, [this](const DeviceTokenAnswer& answer) {
        // Tested before the error, which is set in this case too. Asking again would not bring
        // messaging to this platform, so the wizard goes on.
        if (answer.unavailable) {
            qCInfo(lcCompleteProfile).noquote() << kPrefix + QStringLiteral("No cloud messaging here: ") + *answer.error;
            isSubscribing_ = false;
            nextPage();
            return;
        }
        if (answer.error) {
            qCWarning(lcCompleteProfile).noquote()
                << kPrefix + QStringLiteral("❌ The notification permission or the device token failed: ") + *answer.error;
            isSubscribing_ = false;
            refresh();
            vFlushbar(this, l10n(this).auth().profileNotificationsFailed(), {.type = FlushBarType::error});
            return;
        }
        // The write is deferred, so form_ gets the token only after nextPage() below has run; the
        // settings event takes it from the answer and not from the form.
        updateField(ProfileField::deviceToken, answer.token ? ProfileValue(*answer.token) : ProfileValue());
        if (answer.token) {
            // The token reaches the account now, whatever becomes of the wizard's update.
            dependencies_.settings->add(std::make_shared<SettingsUpdateUserProfile>(
                UpdateUserProfileParams{.deviceToken = answer.token->reveal()}));
        }
        nextPage();
    });
}

void CompleteProfilePage::render(const std::shared_ptr<const AuthState>& state)
{
    // True just while that state stands: whichever state comes next, be it of the programs, the
    // countries or another request, clears it.
    programsLoading_ = dynamic_cast<const AuthGetProgramsLoading*>(state.get()) != nullptr;
    if (const auto* failed = dynamic_cast<const AuthUpdateAccountFailure*>(state.get())) {
        finishError_ = failureText(failed->failure, l10n(this));
    }
    finishState_ = processStateOf(state.get());
    if (finish_) {
        // Text first, so the failed phase appears with its own message and not the previous one.
        finish_->setErrorMessage(finishError_);
        finish_->setState(finishState_);
    }
    if (save_) {
        save_->setLoading(dynamic_cast<const AuthUpdateAccountLoading*>(state.get()) != nullptr);
    }
    refresh();
}

void CompleteProfilePage::react(const std::shared_ptr<const AuthState>& state)
{
    if (dynamic_cast<const AuthUpdateAccountSuccess*>(state.get())) {
        // Saved: the user record that follows holds every answer.
        edited_.clear();
        if (updateMode_) {
            helpers::notifyUser(this, l10n(this).auth().profileUpdated(),
                                {.type = FlushBarType::success, .position = FlushbarPosition::top});
        } else {
            nextPage();
        }
    } else if (const auto* failed = dynamic_cast<const AuthUpdateAccountFailure*>(state.get())) {
        // The edited fields are kept here, so the answers survive a user record that comes before
        // the retry.
        vFlushbar(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::error});
    } else if (const auto* programs = dynamic_cast<const AuthGetProgramsSuccess*>(state.get())) {
        programs_ = programs->programs;
        academic_->setPrograms(programs_);
    } else if (const auto* countries = dynamic_cast<const AuthGetCountriesSuccess*>(state.get())) {
        countries_ = countries->countries;
        academic_->setCountries(countries_);
    }
}

QWidget* CompleteProfilePage::notificationButtons()
{
    // Built once and then reused, so the footer pointer stays equal and refresh() can see that
    // nothing changed.
    if (notificationButtons_) {
        return notificationButtons_;
    }
    auto* buttons = new QWidget;
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceSm));
    allow_ = new VElevatedButton(QString(), {}, {}, buttons);
    notNow_ = new VTextButton(QString(), {}, {.alignment = Qt::AlignHCenter}, buttons);
    column->addWidget(allow_);
    column->addWidget(notNow_, 0, Qt::AlignHCenter);
    notificationButtons_ = buttons;
    retranslate(l10n(this));
    return buttons;
}

void CompleteProfilePage::refresh()
{
    if (!progress_) {
        return;
    }
    academic_->setValues({.programId = form_.programId,
                          .academicLevel = form_.academicLevel,
                          .countryCode = form_.countryCode,
                          .isProfessional = !form_.isStudent(),
                          .isLoading = programsLoading_});
    // Update mode has a fixed footer and a fixed step, so the frame's options stay as built.
    if (updateMode_) {
        return;
    }
    const bool onFinish = currentStep_ == ProfileForm::kFinishStep;
    if (onFinish) {
        notificationButtons();
    }
    if (allow_) {
        allow_->setOnPressed(isSubscribing_ ? std::function<void()>() : afterPress(this, [this] { allowNotifications(); }));
        allow_->setLoading(isSubscribing_);
        notNow_->setOnPressed(isSubscribing_ ? std::function<void()>() : afterPress(this, [this] { nextPage(); }));
    }
    VProgressLayoutOptions options = progress_->options();
    QWidget* footer = onFinish ? notificationButtons_.data() : nullptr;
    const bool canContinue = form_.isValid(currentStep_);
    // The frame makes its buttons anew with each change: it is told only of real ones.
    if (options.currentStep == currentStep_ && options.canContinue == canContinue && options.footer == footer) {
        // Changing a valid name from Ann to Anna leaves the step, the footer and a true
        // canContinue as they were, so the frame and its buttons are left alone during input.
        return;
    }
    options.currentStep = currentStep_;
    options.canContinue = canContinue;
    options.footer = footer;
    progress_->setOptions(std::move(options));
}

} // namespace velmora
