#pragma once

#include <QCoro/QCoroTask>

#include <any>

class QWidget;

namespace velmora {

struct FullScreenModalOptions {
    // Frames the content as a page with one action that closes it, and no back arrow.
    bool addlayout = false;
};

// A sheet that takes the window's full height, transparent (the content paints its own surface).
// A press outside cannot happen (it covers the window); Escape closes it.
QCoro::Task<std::any> vFullScreenModal(QWidget* context, QWidget* content, FullScreenModalOptions options = {});

} // namespace velmora
