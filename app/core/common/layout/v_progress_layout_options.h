#pragma once

#include "core/theme/theme_color.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velmora {

class AppInternetConnectionCubit;

// What a flow gives its wizard frame. The flow owns the step, checks its pages and decides when
// Continue is allowed; it hands the frame new values with each change.
struct VProgressLayoutOptions {
    // Zero-based index of the page shown.
    int currentStep = 0;
    // Pages, the final submission page included.
    int totalSteps = 1;
    // No buttons and no back arrow while the flow submits.
    bool isSubmitting = false;
    std::function<void()> onBack;
    std::function<void()> onNext;
    bool canContinue = false;
    QString title;
    QString subtitle;
    // The page content; the frame takes it and keeps it across new values.
    QWidget* content = nullptr;
    // Shown instead of the Back and Continue row, on every step; the frame takes it.
    QWidget* footer = nullptr;
    // For the page around the frame: false makes leaving ask for confirmation.
    bool canPop = true;
    std::function<void()> onLeave;
    // False: the page's back inputs (Escape, Alt+Left, the mouse's back button) leave the flow as
    // `canPop` says, and only Back and the frame's arrow go to the previous step.
    bool backInputsStepBack = true;
    // For the page around the frame: its connectivity notices (VLayoutOptions::connectivity).
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    // The title, the counter, the bar and Continue; the theme's primary colour when none.
    std::optional<ThemeColor> primaryColor;
    // Continue's label and icon; white when none.
    std::optional<ThemeColor> onPrimaryColor;

    bool isFinalStep() const { return currentStep >= totalSteps - 1; }
};

} // namespace velmora
