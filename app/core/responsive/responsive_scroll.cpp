#include "core/responsive/responsive_scroll.h"

#include "core/responsive/device_type.h"
#include "core/responsive/window_size_watcher.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kMobilePadding = 16;
constexpr qreal kMaxPadding = 400;

} // namespace

qreal ResponsiveScroll::sidePadding(qreal windowWidth, std::optional<qreal> maxWidth)
{
    if (deviceTypeFor(windowWidth) == DeviceType::mobile) {
        return kMobilePadding;
    }
    if (maxWidth) {
        // A column wider than the window has no negative padding to give: it takes the window.
        return std::max(0.0, (windowWidth - *maxWidth) / 2);
    }
    return std::clamp((windowWidth - tokens::contentWide) / 2, kMobilePadding, kMaxPadding);
}

ResponsiveScroll::ResponsiveScroll(QWidget* child, std::optional<qreal> maxWidth, QWidget* parent)
    : QScrollArea(parent), child_(child), maxWidth_(maxWidth)
{
    setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own (an unnamed first stop on every page): Tab goes to the controls,
    // which the area scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own background shows through.
    viewport()->setAutoFillBackground(false);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    setWidget(column);
    new WindowSizeWatcher(this, [this] { updatePadding(); });
    updatePadding();
}

void ResponsiveScroll::updatePadding()
{
    padding_ = sidePadding(windowWidth(this), maxWidth_);
    const int side = qRound(padding_);
    widget()->layout()->setContentsMargins(side, 0, side, 0);
}

} // namespace velmora
