/*
 * Works out where and how opaque a page is drawn during a transition. PageTransition::of picks a
 * shared description by kind, and its builder turns the primary and secondary progress into a
 * frame. The moving and fading builders shape that progress with the two easing curves.
 */
#include "core/route/page_transitions.h"

#include <QEasingCurve>

#include <algorithm>

namespace velmora {

namespace {

using std::chrono::milliseconds;

QEasingCurve cubicBezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0); ending the segment at (1, 1) makes it cover the whole progress.
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

TransitionFrame unchanged(qreal, qreal)
{
    return {};
}

TransitionFrame platformFade(qreal primary, qreal)
{
    return {QPointF(), easeOut(primary)};
}

} // namespace

qreal easeOutCubic(qreal t)
{
    // The ends are returned exactly, without the curve, so a fully entered page sits at offset 0.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    static const QEasingCurve curve = cubicBezier(QPointF(0.33, 1), QPointF(0.68, 1));
    return curve.valueForProgress(t);
}

qreal easeOut(qreal t)
{
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    static const QEasingCurve curve = cubicBezier(QPointF(0, 0), QPointF(0.58, 1));
    return curve.valueForProgress(t);
}

TransitionFrame IOSTransitionPage::transitionsBuilder(qreal primary, qreal secondary)
{
    // The covered page's shift sits inside the entering translation: the two add up.
    const qreal entering = 1 - easeOutCubic(primary);
    // Fully entered and then fully covered gives (1 - 1) + (-0.3 * 1) = -0.3.
    const qreal covered = -0.3 * easeOutCubic(secondary);
    return {QPointF(entering + covered, 0), 1};
}

TransitionFrame IOSFadeTransitionPage::fadeTransitionsBuilder(qreal primary, qreal)
{
    return {QPointF(), easeOut(primary)};
}

TransitionFrame IOSModalTransitionPage::modalTransitionsBuilder(qreal primary, qreal)
{
    // Linear, not eased: primary 0.15 gives 0.5, and from 0.3 on the clamp holds it at 1.
    const qreal opacity = std::clamp<qreal>(primary / 0.3, 0, 1);
    return {QPointF(0, 1 - easeOutCubic(primary)), opacity};
}

// The descriptions are function statics, so pointers kept by pages stay valid, and
// Navigator::Page, which compares them by pointer, sees one object per kind.
const PageTransition& PageTransition::of(TransitionType kind)
{
    static const PageTransition slide{TransitionType::slide, milliseconds(300), milliseconds(300),
                                      IOSTransitionPage::transitionsBuilder};
    static const PageTransition fade{TransitionType::fade, milliseconds(250), milliseconds(200),
                                     IOSFadeTransitionPage::fadeTransitionsBuilder};
    static const PageTransition modal{TransitionType::modal, milliseconds(300), milliseconds(300),
                                      IOSModalTransitionPage::modalTransitionsBuilder};
    static const PageTransition none{TransitionType::none, milliseconds(0), milliseconds(0), unchanged};
    switch (kind) {
    case TransitionType::slide:
        return slide;
    case TransitionType::fade:
        return fade;
    case TransitionType::modal:
        return modal;
    case TransitionType::none:
        return none;
    }
    return none;
}

const PageTransition& PageTransition::platformDefault()
{
    // A separate object from of(fade): same kind, but 300 ms both ways instead of 250 and 200.
    static const PageTransition page{TransitionType::fade, milliseconds(300), milliseconds(300), platformFade};
    return page;
}

} // namespace velmora
