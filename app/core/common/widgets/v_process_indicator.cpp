/*
 * Stacks a progress view, a success view and, once needed, a failure view, and shows the one that
 * the state and completed_ call for. A change to completed starts a run: processStep chains timers
 * that raise fraction_, then progress_ climbs from 0 to 1, and updateRing shows the product of the
 * two. When progress_ ends, handleAnimationFinished switches to the still transparent success view
 * and, after a short delay, calls onCompleted and fades it in. View changes go through
 * buildContent, and generation_ makes waits left over from an earlier run expire without effect.
 */
#include "core/common/widgets/v_process_indicator.h"

#include "core/common/widgets/pulsing_dots.h"
#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_try_again.h"
#include "core/l10n/core_texts.h"
#include "l10n/l10n_helper.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kRingLine = 4;
constexpr qreal kDotSize = 20;
constexpr int kTitleGap = 8;
constexpr int kRingGap = 24;
constexpr int kDotsGap = 10;
constexpr qreal kSuccessPicture = 200;
constexpr int kSuccessTitleGap = 16;
constexpr int kSuccessWidgetsGap = 20;
constexpr int kCompletedDelayMs = 300;

// Returns the label it was given, so a new label can be centred inside the addWidget call that
// places it.
VLabel* centred(VLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

// Fades `view` in over the cross-fade, when the change can be seen.
void crossFadeIn(QWidget* view)
{
    if (!view->isVisible()) {
        return;
    }
    // The view owns its effect, and setting another one or null deletes it. Removing it once the
    // fade ends lets the view paint directly again.
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(VProcessIndicator::kCrossFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QObject::connect(fade, &QAbstractAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

VProcessIndicator::VProcessIndicator(VProcessIndicatorOptions options, AppInternetConnectionCubit& connectivity,
                                     QWidget* parent)
    : QWidget(parent), options_(std::move(options)), connectivity_(&connectivity), stack_(new QStackedLayout(this)),
      progressView_(new QWidget(this)), successView_(new QWidget(this))
{
    // processStep divides by steps, so 0 or a negative count becomes 1 here.
    options_.steps = std::max(1, options_.steps);

    // The progress view: title, subtitle, the ring with its percentage, the dots.
    auto* progressColumn = new QVBoxLayout(progressView_);
    progressColumn->setSpacing(0);
    progressColumn->addStretch(1);
    progressColumn->addWidget(centred(new VLabel(options_.title, textTheme().titleMedium.withWeight(600), std::nullopt,
                                                 progressView_)));
    progressColumn->addSpacing(kTitleGap);
    subtitle_ = new VLabel(options_.subtitle, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant),
                           progressView_);
    progressColumn->addWidget(centred(subtitle_));
    progressColumn->addSpacing(kRingGap);
    percent_ = new VLabel(QStringLiteral("0%"), textTheme().headlineMedium.withWeight(600), ThemeColor(&ColorScheme::primary));
    percent_->setAlignment(Qt::AlignCenter);
    ring_ = new VCircularProgressIndicator({.radius = kRingRadius,
                                            .lineWidth = kRingLine,
                                            .percent = 0,
                                            .progressColor = options_.progressColor,
                                            .backgroundColor = options_.progressBackgroundColor,
                                            .center = percent_},
                                           progressView_);
    progressColumn->addWidget(ring_, 0, Qt::AlignHCenter);
    progressColumn->addSpacing(kDotsGap);
    progressColumn->addWidget(new PulsingDots(kDotSize, ThemeColor(&ColorScheme::primary), progressView_), 0,
                              Qt::AlignHCenter);
    progressColumn->addStretch(1);

    // The success view: the picture, the title, the flow's widgets.
    auto* successColumn = new QVBoxLayout(successView_);
    successColumn->setSpacing(0);
    successColumn->addStretch(1);
    if (!options_.successAsset.isEmpty()) {
        successColumn->addWidget(new VSvgPicture(options_.successAsset, kSuccessPicture, std::nullopt, successView_), 0,
                                 Qt::AlignHCenter);
        successColumn->addSpacing(kSuccessTitleGap);
    }
    successColumn->addWidget(centred(new VLabel(options_.successTitle, textTheme().titleMedium.withWeight(600),
                                                ThemeColor(&ComponentColors::primaryText), successView_)));
    successColumn->addSpacing(kSuccessWidgetsGap);
    // Reparenting hands each widget to successView_, which deletes it along with itself. The
    // pointers must be non-null, as they are dereferenced unchecked.
    for (QWidget* widget : options_.successWidgets) {
        widget->setParent(successView_);
        successColumn->addWidget(widget, 0, Qt::AlignHCenter);
    }
    successColumn->addStretch(1);
    // The view becomes current kCompletedDelayMs before success_ starts, so it has to be
    // transparent from the outset or it would show at full strength and then drop back to 0.
    auto* successOpacity = new QGraphicsOpacityEffect(successView_);
    successOpacity->setOpacity(0);
    successView_->setGraphicsEffect(successOpacity);

    stack_->addWidget(progressView_);
    stack_->addWidget(successView_);

    // Runs from 0 to 1 because shownPercent uses it as a factor on fraction_, not as the
    // percentage itself.
    progress_.setStartValue(0.0);
    progress_.setEndValue(1.0);
    progress_.setDuration(int(options_.duration.count()));
    progress_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&progress_, &QVariantAnimation::valueChanged, this, &VProcessIndicator::updateRing);
    connect(&progress_, &QAbstractAnimation::finished, this, &VProcessIndicator::handleAnimationFinished);
    success_.setStartValue(0.0);
    success_.setEndValue(1.0);
    success_.setDuration(kSuccessFadeMs);
    success_.setEasingCurve(QEasingCurve::InOutCubic);
    // The effect is looked up at each tick because the finished handler below deletes it; with
    // none set, the value is ignored.
    connect(&success_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(successView_->graphicsEffect())) {
            effect->setOpacity(value.toReal());
        }
    });
    connect(&success_, &QAbstractAnimation::finished, this, [this] { successView_->setGraphicsEffect(nullptr); });

    // Picks the view for the state given in the options. A failed state has to wait for showEvent,
    // since the indicator is not visible yet.
    buildContent();
}

qreal VProcessIndicator::shownPercent() const
{
    // A finished run is stopped too, but its time stands at the duration, so it still yields its
    // end value of 1. Stopped at time 0 means not started, which counts as 0 however far fraction_
    // has come.
    const qreal animation = progress_.state() == QAbstractAnimation::Stopped && progress_.currentTime() == 0
                                ? 0
                                : progress_.currentValue().toReal();
    return fraction_ * animation;
}

void VProcessIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Builds the failure view that buildContent put off while the indicator was hidden; in other
    // cases the view is already current and nothing changes.
    buildContent();
}

QWidget* VProcessIndicator::currentView() const
{
    return stack_->currentWidget();
}

void VProcessIndicator::setState(ProcessState state)
{
    if (state == options_.state) {
        return;
    }
    options_.state = state;
    // The run starts before the view is chosen: completed_ is still false then, so buildContent
    // keeps the progress view up while the ring fills.
    if (state == ProcessState::completed && !completed_) {
        startProcess();
    }
    buildContent();
}

void VProcessIndicator::setSubtitle(const QString& subtitle)
{
    options_.subtitle = subtitle;
    subtitle_->setText(subtitle);
}

void VProcessIndicator::setErrorMessage(const QString& message)
{
    options_.errorMessage = message;
    // Before the failure view exists the message is only stored, and buildContent reads it when it
    // creates the view.
    if (failureView_) {
        failureView_->setMessage(message.isEmpty() ? l10n(this).core().processFailed() : message);
    }
}

void VProcessIndicator::startProcess()
{
    // Raising the generation first cuts off waits still pending from an earlier run, which would
    // otherwise add their steps to this one.
    ++generation_;
    stepCount_ = 0;
    fraction_ = 0;
    completed_ = false;
    // Stopping leaves the animation at the time it had reached, so it is rewound as well;
    // shownPercent relies on time 0 to report an empty ring.
    progress_.stop();
    progress_.setCurrentTime(0);
    updateRing();
    processStep(generation_);
}

void VProcessIndicator::processStep(int generation)
{
    // Timers parented to the indicator go with it, so a removed indicator runs nothing further.
    const auto wait = std::chrono::milliseconds(options_.duration.count() / options_.steps);
    // Each wait schedules the next, so only one is pending per run. With a duration of 2000 ms and
    // 4 steps, waits of 500 ms take fraction_ through 0.25, 0.5, 0.75 and 1. The ring stays at 0 %
    // meanwhile, because progress_ has not started; it then climbs for another 2000 ms.
    QTimer::singleShot(wait, this, [this, generation] {
        if (generation != generation_) {
            return;
        }
        ++stepCount_;
        fraction_ = qreal(stepCount_) / options_.steps;
        updateRing();
        if (stepCount_ < options_.steps) {
            processStep(generation);
        } else {
            progress_.start();
        }
    });
}

void VProcessIndicator::handleAnimationFinished()
{
    // Must be set before buildContent, which shows the success view only when completed_ is true.
    completed_ = true;
    buildContent();
    const int generation = generation_;
    // The flow's callback runs before the fade starts, and both are dropped if a new run has begun
    // during the delay.
    QTimer::singleShot(kCompletedDelayMs, this, [this, generation] {
        if (generation != generation_) {
            return;
        }
        if (options_.onCompleted) {
            options_.onCompleted();
        }
        success_.start();
    });
}

void VProcessIndicator::updateRing()
{
    const qreal percent = shownPercent();
    ring_->setPercent(percent);
    // Only the %1 is replaced and the last sign stays as text: 0.456 becomes 45.6, rounds to 46
    // and reads "46%".
    percent_->setText(QStringLiteral("%1%").arg(qRound(percent * 100)));
}

void VProcessIndicator::buildContent()
{
    // The progress view is the default: it serves initial, inProgress and also completed while the
    // run has not finished.
    QWidget* view = progressView_;
    if (options_.state == ProcessState::failed) {
        if (!failureView_ && !isVisible()) {
            // Made once shown, so it reads the texts of the window it is in.
            return;
        }
        // Created once and kept for later failures, so a newer message reaches it through
        // setErrorMessage rather than through these options.
        if (!failureView_) {
            failureView_ = new VTryAgain({.message = options_.errorMessage.isEmpty() ? l10n(this).core().processFailed()
                                                                                     : options_.errorMessage,
                                          .onRetry = options_.onRetry,
                                          .onBack = options_.onBack},
                                         *connectivity_, this);
            stack_->addWidget(failureView_);
        }
        view = failureView_;
    } else if (options_.state == ProcessState::completed && completed_) {
        // Its opacity is the success animation's: 0 until the fade, full once it ran.
        view = successView_;
    }
    // Repeated calls, such as one at each show, leave the current view alone and do not restart
    // its fade.
    if (stack_->currentWidget() != view) {
        stack_->setCurrentWidget(view);
        // The success view is left out because crossFadeIn would replace its opacity effect and
        // reveal it before success_ starts.
        if (view != successView_) {
            crossFadeIn(view);
        }
    }
}

} // namespace velmora
