#pragma once

#include "core/theme/theme_color.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

class QStackedLayout;

namespace velmora {

class AppInternetConnectionCubit;
class VCircularProgressIndicator;
class VLabel;
class VTryAgain;

// The phases of a submission. Flows map their holder's states to it: the submitting operation's
// loading state to inProgress, its success to completed, its failure to failed, any other to initial.
enum class ProcessState { initial, inProgress, completed, failed };

struct VProcessIndicatorOptions {
    ProcessState state = ProcessState::initial;
    QString title;
    QString subtitle;
    QString successTitle;
    // The failure view's message; the table's "process failed" sentence when empty.
    QString errorMessage;
    std::function<void()> onRetry;
    // When given, the failure view offers "Go back".
    std::function<void()> onBack;
    // Run once the progress has been shown complete.
    std::function<void()> onCompleted;
    // Progress steps, at least 1.
    int steps = 1;
    // The length of the progress run.
    std::chrono::milliseconds duration{2000};
    // Under the success title; the indicator takes them.
    std::vector<QWidget*> successWidgets;
    ThemeColor progressColor = ThemeColor(&ColorScheme::primary);
    ThemeColor progressBackgroundColor = ThemeColor(&ColorScheme::surfaceContainerHighest);
    // The success view's picture, a resource path such as ":/svgs/order_confirmed.svg".
    QString successAsset;
};

// The last page of a multi-step flow: a ring of progress while the flow submits, then, once the
// submission succeeded, a run that fills the ring (it waits `duration` in `steps` steps, then climbs
// to 100 % over `duration`) before the success view fades in; a retry view when it failed. Once a run
// has finished, the success view stays: a later success shows it at once without a new run.
class VProcessIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCrossFadeMs = 300;
    static constexpr int kSuccessFadeMs = 500;
    static constexpr qreal kRingRadius = 120;

    VProcessIndicator(VProcessIndicatorOptions options, AppInternetConnectionCubit& connectivity,
                      QWidget* parent = nullptr);

    // The flow's holder moved on: a change to completed starts the completion run.
    void setState(ProcessState state);
    ProcessState state() const { return options_.state; }
    // The failure view's message for the flow's latest failure; the default sentence when empty.
    void setErrorMessage(const QString& message);
    // The progress view's running text, as the submission moves on.
    void setSubtitle(const QString& subtitle);
    VLabel* subtitleLabel() const { return subtitle_; }

    bool isCompleted() const { return completed_; }
    int stepCount() const { return stepCount_; }
    // What the ring shows: the step fraction times the progress animation.
    qreal shownPercent() const;

    QWidget* progressView() const { return progressView_; }
    QWidget* successView() const { return successView_; }
    VTryAgain* failureView() const { return failureView_; }
    // The view shown now.
    QWidget* currentView() const;
    VCircularProgressIndicator* ring() const { return ring_; }
    VLabel* percentLabel() const { return percent_; }
    QVariantAnimation& progressAnimation() { return progress_; }
    QVariantAnimation& successAnimation() { return success_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startProcess();
    void processStep(int generation);
    void handleAnimationFinished();
    void buildContent();
    void updateRing();

    VProcessIndicatorOptions options_;
    AppInternetConnectionCubit* connectivity_;
    QStackedLayout* stack_;
    QWidget* progressView_;
    QWidget* successView_;
    VTryAgain* failureView_ = nullptr;
    VCircularProgressIndicator* ring_;
    VLabel* percent_;
    VLabel* subtitle_ = nullptr;
    int stepCount_ = 0;
    qreal fraction_ = 0;
    bool completed_ = false;
    // A new run makes the waits of an older one do nothing.
    int generation_ = 0;
    QVariantAnimation progress_;
    QVariantAnimation success_;
};

} // namespace velmora
