#include "core/common/widgets/v_end_of_list_footer.h"

#include "core/common/widgets/paged_list_update_check.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kIdleIconOpacity = 0.7;
constexpr qreal kSubtitleOpacity = 0.6;
constexpr qreal kBorderOpacity = 0.2;
constexpr qreal kWaitBackground = 0.3;
constexpr qreal kRadius = 12;
constexpr int kPadding = 20;
constexpr qreal kSpinnerLine = 2;

} // namespace

VEndOfListFooter::VEndOfListFooter(PagedListUpdateCheck& check, std::function<void()> onCheck, QWidget* parent)
    : QWidget(parent), check_(&check),
      icon_(new VIcon(QStringLiteral("check_circle"), kIconSize,
                      ThemeColor(&ColorScheme::primary).withOpacity(kIdleIconOpacity), this)),
      title_(new VLabel(QString(), textTheme().titleSmall.withWeight(600), std::nullopt, this)),
      subtitle_(new VLabel(QString(), textTheme().bodySmall,
                           ThemeColor(&ColorScheme::onSurface).withOpacity(kSubtitleOpacity), this)),
      checkButton_(new VElevatedButton(QString(), std::move(onCheck), {.icon = QStringLiteral("refresh")}, this)),
      waitButton_(new VElevatedButton(QString(), nullptr,
                                      {.backgroundColor = ThemeColor(&ColorScheme::outline).withOpacity(kWaitBackground),
                                       .foregroundColor = ThemeColor(&ColorScheme::onSurfaceVariant)},
                                      this)),
      spinner_(new VLoader(kSpinnerLine, VLoader::kDefaultSize, this))
{
    for (VLabel* label : {title_, subtitle_}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    for (VElevatedButton* button : {checkButton_, waitButton_}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(title_);
    column->addSpacing(qRound(tokens::spaceXs));
    column->addWidget(subtitle_);
    column->addSpacing(qRound(tokens::spaceLg));
    // The button and the spinner take turns in one slot as tall as the button.
    auto* slot = new QWidget(this);
    slot->setFixedHeight(VElevatedButton::kHeight);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{checkButton_, waitButton_, spinner_}) {
        widget->setParent(slot);
        slotLayout->addWidget(widget, 0, Qt::AlignCenter);
    }
    column->addWidget(slot);

    connect(check_, &PagedListUpdateCheck::changed, this, &VEndOfListFooter::render);
    render();
}

void VEndOfListFooter::render()
{
    const CoreTexts& texts = l10n(this).core();
    const bool checking = check_->isChecking();
    const bool waiting = !checking && check_->countdownSeconds() > 0;
    icon_->setName(checking ? QStringLiteral("hourglass_empty") : QStringLiteral("check_circle"));
    title_->setText(checking ? texts.pagedListChecking() : texts.pagedListAllCaughtUp());
    subtitle_->setText(checking ? texts.pagedListCheckingHint() : texts.pagedListAllCaughtUpHint());
    checkButton_->setText(texts.pagedListCheckForUpdates());
    waitButton_->setText(texts.pagedListWait(check_->countdownSeconds()));
    // The wait button keeps the width of its longest label, so the card does not jump each second.
    waitButton_->setFixedWidth(waitButton_->sizeHint().width());
    checkButton_->setFixedWidth(checkButton_->sizeHint().width());
    const bool focused = checkButton_->hasFocus() || waitButton_->hasFocus();
    checkButton_->setVisible(!checking && !waiting);
    waitButton_->setVisible(waiting);
    spinner_->setVisible(checking);
    if (focused && checkButton_->isVisible()) {
        checkButton_->setFocus(Qt::OtherFocusReason);
    }
}

void VEndOfListFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSurface(painter, QRectF(rect()),
                 {.fill = ThemeColor(&ColorScheme::surface),
                  .border = ThemeColor(&ColorScheme::outline).withOpacity(kBorderOpacity),
                  .radius = kRadius},
                 appTheme(this));
}

void VEndOfListFooter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        render();
    }
}

void VEndOfListFooter::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and reads that window's texts.
    render();
    QWidget::showEvent(event);
}

} // namespace velmora
