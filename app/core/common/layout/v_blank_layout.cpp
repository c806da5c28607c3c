/*
 * Nests a child in a padded widget and that widget in a VDefaultLayout, which deals with
 * connectivity. The padding is kept in design units and turned into pixels by applyPadding(), once
 * at construction and again whenever the watcher reports, since the factor depends on the window.
 */
#include "core/common/layout/v_blank_layout.h"

#include "core/common/layout/v_default_layout.h"
#include "core/responsive/design_scale.h"
#include "core/responsive/window_size_watcher.h"

#include <QVBoxLayout>

namespace velmora {

VBlankLayout::VBlankLayout(QWidget* child, qreal verticalPadding, qreal horizontalPadding,
                           std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent)
    : QWidget(parent), padded_(new QWidget), verticalPadding_(verticalPadding), horizontalPadding_(horizontalPadding)
{
    auto* inner = new QVBoxLayout(padded_);
    inner->addWidget(child);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VDefaultLayout(padded_, std::move(connectivity)));
    applyPadding();
    // Design units follow the window's width.
    new WindowSizeWatcher(this, [this] { applyPadding(); });
}

void VBlankLayout::applyPadding()
{
    // Layout margins are whole pixels, so the scaled value is rounded, not truncated.
    const int vertical = qRound(designUnits(this, verticalPadding_));
    const int horizontal = qRound(designUnits(this, horizontalPadding_));
    padded_->layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

} // namespace velmora
