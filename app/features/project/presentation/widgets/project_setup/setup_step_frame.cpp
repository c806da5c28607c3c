/*
 * Builds a scroll area around one column that opens with a heading and a hint, both blank until
 * setHeading fills them. Steps append their own widgets below through column(), so the order of
 * their calls is the order on the page.
 */
#include "features/project/presentation/widgets/project_setup/setup_step_frame.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

SetupStepFrame::SetupStepFrame(QWidget* parent)
    : QScrollArea(parent),
      heading_(new VLabel(QString(), textTheme().titleLarge.withWeight(600), ThemeColor(&ColorScheme::onSurface))),
      hint_(new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface).withOpacity(0.7)))
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the labels wrap, since there is no
    // horizontal scrolling.
    setWidgetResizable(true);
    // Not a Tab stop of its own: Tab goes to the step's controls, which the area scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own background shows through.
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, qRound(tokens::spaceLg));
    column_->setSpacing(0);
    for (VLabel* label : {heading_, hint_}) {
        label->setWordWrap(true);
        // The labels were created without a parent; from here the content widget owns them.
        label->setParent(content);
    }
    column_->addWidget(heading_);
    column_->addSpacing(qRound(tokens::spaceXs));
    column_->addWidget(hint_);
    column_->addSpacing(qRound(tokens::spaceXxl));
    // The scroll area takes ownership of the content, whose layout is already in place as
    // QScrollArea expects.
    setWidget(content);
}

void SetupStepFrame::setHeading(const QString& heading, const QString& hint)
{
    heading_->setText(heading);
    hint_->setText(hint);
}

} // namespace velmora
