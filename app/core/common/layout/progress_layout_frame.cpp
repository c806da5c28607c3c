#include "core/common/layout/progress_layout_frame.h"

#include "core/common/layout/step_counter.h"
#include "core/common/layout/step_progress_bar.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/l10n/core_texts.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kArrowSize = 24;
constexpr int kDesktopBackWidth = 140;
constexpr int kDesktopContinueWidth = 160;
constexpr int kCounterGap = 16;
constexpr int kDesktopButtonGap = 16;
constexpr int kMobileButtonGap = 12;
constexpr qreal kMobileBackDisabled = 0.4;
const ThemeColor kPrimary(&ColorScheme::primary);

// A fixed vertical gap that can be hidden with what it separates.
QWidget* gap(int height, QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setFixedHeight(height);
    return spacer;
}

// The widget in a row of its own, as wide as it may be, with equal margins beside it.
QHBoxLayout* centred(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(widget, 1000);
    row->addStretch(1);
    return row;
}

// The page the frame stands in.
VLayout* pageOf(QWidget* widget)
{
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* page = qobject_cast<VLayout*>(ancestor)) {
            return page;
        }
    }
    return nullptr;
}

} // namespace

ProgressLayoutFrame::ProgressLayoutFrame(const ProgressLayoutLook& look, QWidget* parent)
    : QWidget(parent), look_(look), stepBar_(new QWidget(this)),
      backArrow_(new VIconButton(QStringLiteral("arrow_back"), kArrowSize, ThemeColor(&ColorScheme::onSurface), QString(),
                                 stepBar_)),
      bar_(new StepProgressBar(look.barHeight, look.barRadius, kPrimary, stepBar_)), body_(new QWidget(this)),
      title_(new VLabel(QString(), look.titleStyle, ThemeColor(&ComponentColors::primaryText), body_)),
      subtitle_(new VLabel(QString(), look.subtitleStyle, ThemeColor(&ColorScheme::onSurfaceVariant), body_)),
      heading_(new QWidget(body_)), buttons_(new QWidget(body_))
{
    const int edge = qRound(tokens::spaceSm);
    auto* barRow = new QHBoxLayout(stepBar_);
    barRow->setContentsMargins(edge, edge, look.bodyPadding.right(), edge);
    barRow->setSpacing(edge);
    barRow->addWidget(backArrow_);
    if (look.desktop) {
        counter_ = new StepCounter(kPrimary, stepBar_);
        barRow->addWidget(counter_);
        barRow->addSpacing(kCounterGap - barRow->spacing());
    }
    barRow->addWidget(bar_, 1);
    // The arrow's place stays taken while it is hidden, so the bar does not jump between steps.
    QSizePolicy keep = backArrow_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    backArrow_->setSizePolicy(keep);

    for (VLabel* label : {title_, subtitle_}) {
        label->setWordWrap(true);
    }
    auto* headingColumn = new QVBoxLayout(heading_);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->setSpacing(0);
    headingColumn->addWidget(title_);
    headingColumn->addSpacing(look.titleGap);
    headingColumn->addWidget(subtitle_);
    headingColumn->addSpacing(look.subtitleGap);

    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(look.bodyPadding);
    column_->setSpacing(0);
    column_->addWidget(heading_);
    contentSlot_ = new QVBoxLayout;
    column_->addLayout(contentSlot_, 1);
    buttonsGap_ = gap(look.buttonsGap, body_);
    column_->addWidget(buttonsGap_);
    footerSlot_ = new QVBoxLayout;
    column_->addLayout(footerSlot_);
    column_->addWidget(buttons_);
    bottomGap_ = gap(look.bottomGap, body_);
    column_->addWidget(bottomGap_);
    if (look.maxBodyWidth > 0) {
        body_->setMaximumWidth(look.maxBodyWidth);
    }

    // The body takes the width up to its limit, then equal margins grow on either side.
    body_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (look.maxBodyWidth > 0) {
        // The bar's column is the body's, widened on both sides by what the arrow needs beyond the
        // body's padding: the counter starts at the title's left edge and the bar ends at the
        // buttons' right edge, the arrow just before the counter.
        const int widening = backArrow_->sizeHint().width() + 2 * edge - look.bodyPadding.left();
        barRow->setContentsMargins(edge, edge, widening + look.bodyPadding.right(), edge);
        stepBar_->setMaximumWidth(look.maxBodyWidth + 2 * widening);
        stepBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (look.maxPageHeight > 0) {
            body_->setMaximumHeight(look.maxPageHeight - stepBar_->sizeHint().height());
        }
        page->addStretch(1);
        page->addLayout(centred(stepBar_));
        page->addLayout(centred(body_), 1000);
        page->addStretch(1);
    } else {
        page->addWidget(stepBar_);
        page->addLayout(centred(body_), 1);
    }

    connect(backArrow_, &QAbstractButton::clicked, this, [this] {
        if (VLayout* page = pageOf(this)) {
            page->back();
        } else {
            goToPreviousStep();
        }
    });
}

bool ProgressLayoutFrame::goToPreviousStep()
{
    if (!stepBack()) {
        return false;
    }
    if (options_.onBack) {
        options_.onBack();
    }
    return true;
}

void ProgressLayoutFrame::apply(const VProgressLayoutOptions& options)
{
    options_ = options;
    const bool last = options.isFinalStep();
    const ThemeColor primary = options.primaryColor.value_or(kPrimary);
    const ThemeColor onPrimary = options.onPrimaryColor.value_or(ThemeColor(&ComponentColors::elevatedButtonForeground));

    // The title is text: in the flow's own colour, or else the brand blue's tone for text.
    title_->setColor(options.primaryColor.value_or(ThemeColor(&ComponentColors::primaryText)));
    title_->setText(options.title);
    subtitle_->setText(options.subtitle);
    heading_->setVisible(!last);
    bar_->setValue(options.totalSteps > 0 ? qreal(options.currentStep + 1) / options.totalSteps : 0);
    updateBackArrow();

    if (options.content != content_) {
        if (content_) {
            content_->hide();
        }
        content_ = options.content;
        if (content_) {
            contentSlot_->addWidget(content_);
            content_->show();
        }
    }
    if (options.footer != footer_) {
        if (footer_) {
            footer_->hide();
        }
        footer_ = options.footer;
        if (footer_) {
            footerSlot_->addWidget(footer_);
        }
    }
    if (footer_) {
        footer_->setVisible(!options.isSubmitting);
    }

    // The buttons are made for the flow's colours; the narrow Back looks disabled on the first step.
    const bool firstStep = options.currentStep == 0;
    const bool backFocused = back_ && back_->hasFocus();
    const bool continueFocused = continue_ && continue_->hasFocus();
    delete back_;
    delete continue_;
    back_ = nullptr;
    auto* row = static_cast<QHBoxLayout*>(buttons_->layout() ? buttons_->layout() : new QHBoxLayout(buttons_));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look_.desktop ? kDesktopButtonGap : kMobileButtonGap);
    const auto runBack = [this] {
        if (options_.onBack) {
            options_.onBack();
        }
    };
    const auto runNext = [this] {
        if (options_.onNext) {
            options_.onNext();
        }
    };
    const QFont label = textTheme().bodyMedium.font();
    if (!look_.desktop || !firstStep) {
        const ThemeColor backForeground = !look_.desktop && firstStep
                                              ? ThemeColor(&ColorScheme::onSurfaceVariant).withOpacity(kMobileBackDisabled)
                                              : ThemeColor(&ColorScheme::onSurfaceVariant);
        back_ = new VElevatedButton(QString(), firstStep ? std::function<void()>() : std::function<void()>(runBack),
                                    {.icon = QStringLiteral("arrow_back"),
                                     .backgroundColor = ThemeColor(&ColorScheme::surfaceContainerHighest),
                                     .foregroundColor = backForeground},
                                    buttons_);
        back_->setFont(label);
    }
    continue_ = new VElevatedButton(QString(), options.canContinue ? std::function<void()>(runNext) : nullptr,
                                    {.icon = QStringLiteral("arrow_forward"),
                                     .iconPosition = VElevatedButtonIconPosition::end,
                                     .backgroundColor = primary,
                                     .foregroundColor = onPrimary},
                                    buttons_);
    continue_->setFont(textTheme().bodyMedium.withWeight(600).font());
    if (look_.desktop) {
        row->addStretch(1);
        if (back_) {
            back_->setFixedWidth(kDesktopBackWidth);
            row->addWidget(back_);
        }
        continue_->setFixedWidth(kDesktopContinueWidth);
        row->addWidget(continue_);
    } else {
        row->addWidget(back_, 2);
        row->addWidget(continue_, 3);
    }
    buttons_->setVisible(!options.isSubmitting && !footer_ && !last);
    buttonsGap_->setVisible(!options.isSubmitting && !last);
    bottomGap_->setVisible(!options.isSubmitting);
    retranslate();
    // The key that pressed a button keeps its place on the new one.
    if (continueFocused && continue_->isVisible()) {
        continue_->setFocus(Qt::TabFocusReason);
    } else if (backFocused && back_ && back_->isVisible()) {
        back_->setFocus(Qt::TabFocusReason);
    }
}

bool ProgressLayoutFrame::stepBack() const
{
    return options_.currentStep >= 1 && !options_.isFinalStep() && !options_.isSubmitting;
}

void ProgressLayoutFrame::updateBackArrow()
{
    // Without a step to go back to, the arrow leaves the page when there is one below it, as a page's
    // own back arrow would (asking first when the flow may not be left freely).
    const VLayout* page = pageOf(this);
    const bool leave = !stepBack() && page && page->canPopPage();
    const bool last = options_.isFinalStep();
    backArrow_->setVisible(stepBack() || leave);
    bar_->setVisible(!last);
    if (counter_) {
        counter_->setVisible(!last);
    }
    stepBar_->setVisible(!last || leave);
    const CoreTexts& texts = l10n(this).core();
    backArrow_->setAccessibleName(stepBack() ? texts.wizardPreviousStep() : texts.layoutBack());
}

void ProgressLayoutFrame::release(QWidget* keeper)
{
    for (QWidget* widget : {content_, footer_}) {
        if (widget) {
            widget->hide();
            widget->setParent(keeper);
        }
    }
    content_ = nullptr;
    footer_ = nullptr;
}

void ProgressLayoutFrame::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    if (counter_) {
        counter_->setText(texts.wizardStepCounter(options_.currentStep + 1, options_.totalSteps));
    }
    if (back_) {
        back_->setText(texts.wizardBack());
        back_->updateGeometry();
    }
    if (continue_) {
        continue_->setText(texts.wizardContinue());
        continue_->updateGeometry();
    }
}

void ProgressLayoutFrame::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and its navigator: it reads that window's texts and knows whether
    // its page can be left.
    retranslate();
    updateBackArrow();
    QWidget::showEvent(event);
}

void ProgressLayoutFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

} // namespace velmora
