#include "features/auth/presentation/widgets/invitation_line.h"

#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/text_theme.h"

#include <QHBoxLayout>

namespace velmora {

InvitationLine::InvitationLine(std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent),
      question_(new VLabel(QString(), textTheme().bodyMedium.withSize(14), ThemeColor(&ColorScheme::onSurfaceVariant),
                           this)),
      action_(new VTextButton(QString(), std::move(onPressed),
                              {.style = {.textStyle = componentText().buttonLabel, .padding = QMargins(4, 8, 4, 8)}},
                              this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(question_);
    row->addWidget(action_);
    row->addStretch(1);
}

void InvitationLine::setTexts(const QString& question, const QString& action)
{
    question_->setText(question);
    action_->setText(action);
    action_->updateGeometry();
}

} // namespace velmora
