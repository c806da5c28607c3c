/*
 * Stacks two wrapping labels in a column without margins. Both start empty and stay so until
 * setTexts() is called, which can be repeated, for example after a language change.
 */
#include "features/auth/presentation/widgets/profile/step_heading.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

StepHeading::StepHeading(QWidget* parent)
    : QWidget(parent),
      heading_(new VLabel(QString(), textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this)),
      line_(new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceXs + tokens::spaceXxs));
    for (VLabel* label : {heading_, line_}) {
        // Wrapping lets a long text grow downwards instead of forcing the step to be wider.
        label->setWordWrap(true);
        column->addWidget(label);
    }
}

void StepHeading::setTexts(const QString& heading, const QString& line)
{
    heading_->setText(heading);
    line_->setText(line);
}

} // namespace velmora
