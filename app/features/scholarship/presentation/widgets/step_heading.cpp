/*
 * Creates the labels that the steps share, so that their sizes, colours and gaps match. Each
 * function appends to the end of the column, so the order of calls is the order on screen.
 */
#include "features/scholarship/presentation/widgets/step_heading.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kTitleSize = 20;
constexpr int kTitleGap = 5;

} // namespace

StepHeading addStepHeading(QVBoxLayout* column, QWidget* parent)
{
    // The label starts empty and belongs to `parent`; the caller gets a plain pointer for setting
    // the text, which wraps when it is too long for one line.
    auto* title = new VLabel(QString(), textTheme().bodyMedium.withSize(kTitleSize).withWeight(400),
                             ThemeColor(&ColorScheme::onSurface), parent);
    title->setWordWrap(true);
    auto* text = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), parent);
    text->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(kTitleGap);
    column->addWidget(text);
    return {title, text};
}

VLabel* addPrompt(QVBoxLayout* column, QWidget* parent)
{
    auto* prompt = new VLabel(QString(), textTheme().bodyMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface), parent);
    prompt->setWordWrap(true);
    column->addWidget(prompt);
    // The gap is already part of the column, so the caller adds the answers directly after this
    // call.
    column->addSpacing(qRound(tokens::spaceSm));
    return prompt;
}

} // namespace velmora
