/*
 * Builds the empty-state panel and ties its size to the window. The constructor stacks picture,
 * texts and actions in a column inside the panel and centres the panel in an outer row.
 * fitWindow() then sets the panel's width cap and height floor, once during construction and again
 * whenever the window watcher calls it.
 */
#include "core/common/widgets/v_no_content.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/responsive/window_size_watcher.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kBlockGap = 20;
constexpr qreal kTitleGap = 5;

} // namespace

VNoContent::VNoContent(VNoContentOptions options, QWidget* parent)
    : QWidget(parent),
      panel_(new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = tokens::radiusLarge}, this))
{
    title_ = new VLabel(options.title, componentText().emptyTitle, std::nullopt, panel_);
    subtitle_ = new VLabel(options.subtitle, textTheme().bodySmall, std::nullopt, panel_);
    for (VLabel* label : {title_, subtitle_}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }

    auto* column = new QVBoxLayout(panel_);
    const int pad = qRound(tokens::spaceXxl);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    // This stretch and its twin after the actions share the spare height equally, which keeps the
    // content centred when the panel is taller than it needs.
    column->addStretch(1);
    if (options.illustration) {
        // The title and the message beside it say what it pictures.
        hideFromAccessibility(options.illustration);
        column->addWidget(options.illustration, 0, Qt::AlignHCenter);
        column->addSpacing(qRound(kBlockGap));
    }
    column->addWidget(title_);
    column->addSpacing(qRound(kTitleGap));
    column->addWidget(subtitle_);
    if (options.action) {
        column->addSpacing(qRound(kBlockGap));
        column->addWidget(options.action, 0, Qt::AlignHCenter);
    }
    for (QWidget* action : options.actions) {
        column->addSpacing(qRound(kBlockGap));
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    // The panel takes its width up to its maximum before the margins on either side grow.
    panel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);
    // With 1000 pixels available and a cap of 900, the panel stops at 900 and the two side
    // stretches split the remaining 100 into 50 each.
    outer->addWidget(panel_, 1000);
    outer->addStretch(1);
    new WindowSizeWatcher(this, [this] { fitWindow(); });
    fitWindow();
}

void VNoContent::setTitle(const QString& title)
{
    title_->setText(title);
}

void VNoContent::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
}

void VNoContent::fitWindow()
{
    // A window of 1000 by 800 gives a maximum width of 900 and a minimum height of 400. Without a
    // parent, the widget is its own window.
    const QSize window = this->window()->size();
    panel_->setMaximumWidth(qRound(window.width() * kWidthFactor));
    panel_->setMinimumHeight(qRound(window.height() * kHeightFactor));
}

} // namespace velmora
