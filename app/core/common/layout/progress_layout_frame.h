#pragma once

#include "core/common/layout/v_progress_layout_options.h"
#include "core/theme/text_theme.h"

#include <QMargins>
#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace velmora {

class StepCounter;
class StepProgressBar;
class VElevatedButton;
class VIconButton;
class VLabel;

// How one variant of the wizard frame looks.
struct ProgressLayoutLook {
    bool desktop = false;
    int barHeight = 6;
    qreal barRadius = 0;
    QMargins bodyPadding;
    // 0 for no limit.
    int maxBodyWidth = 0;
    // With a width limit: the step bar and the body together at most this tall, centred in a taller
    // window; 0 for no limit.
    int maxPageHeight = 0;
    TextStyle titleStyle;
    int titleGap = 4;
    TextStyle subtitleStyle;
    int subtitleGap = 16;
    int buttonsGap = 16;
    int bottomGap = 20;
};

// The wizard frame of one variant: the step bar (back arrow, step counter, progress bar) over the
// body (title, subtitle, the flow's content, then its footer or the Back and Continue buttons).
class ProgressLayoutFrame : public QWidget {
    Q_OBJECT
public:
    ProgressLayoutFrame(const ProgressLayoutLook& look, QWidget* parent = nullptr);

    // Shows the values; the content and footer widgets move into the frame.
    void apply(const VProgressLayoutOptions& options);
    // Gives the content and footer widgets back to `keeper` before the frame goes.
    void release(QWidget* keeper);
    // The flow's step back, when it has a step to go back to; false when it has none.
    bool goToPreviousStep();

    const ProgressLayoutLook& look() const { return look_; }
    VIconButton* backArrow() const { return backArrow_; }
    // Null on the narrow variant, which has no counter.
    StepCounter* stepCounter() const { return counter_; }
    StepProgressBar* progressBar() const { return bar_; }
    VLabel* title() const { return title_; }
    VLabel* subtitle() const { return subtitle_; }
    VElevatedButton* backButton() const { return back_; }
    VElevatedButton* continueButton() const { return continue_; }
    QWidget* stepBar() const { return stepBar_; }
    QWidget* buttons() const { return buttons_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    // Back goes to the previous step: from the second step on, while not final and not submitting.
    bool stepBack() const;
    void updateBackArrow();

    ProgressLayoutLook look_;
    VProgressLayoutOptions options_;
    QWidget* stepBar_;
    VIconButton* backArrow_;
    StepCounter* counter_ = nullptr;
    StepProgressBar* bar_;
    QWidget* body_;
    QVBoxLayout* column_;
    VLabel* title_;
    VLabel* subtitle_;
    QWidget* heading_;
    QBoxLayout* contentSlot_;
    QBoxLayout* footerSlot_;
    QWidget* buttons_;
    VElevatedButton* back_ = nullptr;
    VElevatedButton* continue_ = nullptr;
    QWidget* buttonsGap_;
    QWidget* bottomGap_;
    QWidget* content_ = nullptr;
    QWidget* footer_ = nullptr;
};

} // namespace velmora
