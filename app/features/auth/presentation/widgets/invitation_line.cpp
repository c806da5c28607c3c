/*
 * Lays a question and a text button side by side, or one above the other when the width is too
 * small. A single box layout serves both forms: arrange flips its direction after each resize and
 * each change of texts.
 */
#include "features/auth/presentation/widgets/invitation_line.h"

#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/text_theme.h"

#include <QBoxLayout>

#include <algorithm>

namespace velmora {

InvitationLine::InvitationLine(std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent),
      question_(new VLabel(QString(), textTheme().bodyMedium.withSize(14), ThemeColor(&ColorScheme::onSurfaceVariant),
                           this)),
      action_(new VTextButton(QString(), std::move(onPressed),
                              {.style = {.textStyle = componentText().buttonLabel, .padding = QMargins(4, 8, 4, 8)}},
                              this))
{
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    // The equal stretches at both ends keep the pair together in the middle, whichever way the
    // layout runs.
    row_->addStretch(1);
    row_->addWidget(question_, 0, Qt::AlignCenter);
    row_->addWidget(action_, 0, Qt::AlignCenter);
    row_->addStretch(1);
}

QSize InvitationLine::minimumSizeHint() const
{
    // Stacked, the line needs only the wider of its two parts.
    const QSize question = question_->sizeHint();
    // With a question of 180 × 20 and a button of 90 × 32 this gives 180 × 52. The layout's own
    // minimum would ask for both widths while in a row, and the line might never get narrow enough
    // to stack.
    const QSize action = action_->sizeHint();
    return {std::max(question.width(), action.width()), question.height() + action.height()};
}

void InvitationLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void InvitationLine::arrange()
{
    const bool fits = width() >= question_->sizeHint().width() + action_->sizeHint().width();
    const QBoxLayout::Direction direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Setting a direction invalidates the layout, so it is done only on a real change, not on each
    // resize.
    if (row_->direction() != direction) {
        row_->setDirection(direction);
    }
}

void InvitationLine::setTexts(const QString& question, const QString& action)
{
    question_->setText(question);
    action_->setText(action);
    action_->updateGeometry();
    // New words can change whether both fit although the width stays the same, so no resize would
    // trigger this.
    arrange();
}

} // namespace velmora
