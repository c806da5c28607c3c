#pragma once

#include "core/route/transition_type.h"

#include <QPointF>

#include <chrono>

namespace velmora {

// Where and how a page is drawn at one moment of its transition: its offset as a fraction of its
// own size ((1, 0) is one full width to the right) and its opacity.
struct TransitionFrame {
    QPointF offset;
    qreal opacity = 1;

    friend bool operator==(const TransitionFrame&, const TransitionFrame&) = default;
};

// A transition builder: the page's frame for its primary animation (0 to 1 while it is pushed, back
// to 0 while it is popped) and its secondary one (0 to 1 while another page is pushed over it).
using TransitionBuilder = TransitionFrame (*)(qreal primary, qreal secondary);

// One kind of page transition: its builder and its two durations.
struct PageTransition {
    TransitionType kind;
    std::chrono::milliseconds duration;        // push
    std::chrono::milliseconds reverseDuration; // pop
    TransitionBuilder builder;

    TransitionFrame frame(qreal primary, qreal secondary) const { return builder(primary, secondary); }
    bool animates() const { return duration.count() > 0 || reverseDuration.count() > 0; }

    static const PageTransition& of(TransitionType kind);
    // The public routes' pages: a short fade, the desktop's plain page change.
    static const PageTransition& platformDefault();
};

// The slide: the page enters from the right edge; a page it covers moves 30 % of its width left.
struct IOSTransitionPage {
    static TransitionFrame transitionsBuilder(qreal primary, qreal secondary);
};

// The fade of the payment processing screen.
struct IOSFadeTransitionPage {
    static TransitionFrame fadeTransitionsBuilder(qreal primary, qreal secondary);
};

// The modal: the page rises from the bottom edge and is fully opaque after the first 30 %.
struct IOSModalTransitionPage {
    static TransitionFrame modalTransitionsBuilder(qreal primary, qreal secondary);
};

// The curves of the transitions, as the design names them.
qreal easeOutCubic(qreal t);
qreal easeOut(qreal t);

} // namespace velmora
