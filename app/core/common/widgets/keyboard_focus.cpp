/*
 * Decides when a control shows its focus ring, and draws that ring. One application-wide event
 * filter remembers whether a key or a pointer was pressed last; a filter on each control turns the
 * reason of a focus change into a visible flag, asking the first filter only when the reason does
 * not tell.
 */
#include "core/common/widgets/keyboard_focus.h"

#include "core/theme/tokens.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace velmora {
namespace {

// Watches every input event of the application for the last kind of input the person used.
class InputModality : public QObject {
public:
    static InputModality* get()
    {
        // The application owns the watcher and deletes it, which clears this pointer, so no
        // dangling object is returned; without an application the result is null.
        static QPointer<InputModality> watcher;
        if (!watcher && QCoreApplication::instance()) {
            watcher = new InputModality(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watcher);
        }
        return watcher;
    }

    bool keyboard() const { return keyboard_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            keyboard_ = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            keyboard_ = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    bool keyboard_ = true;
};

} // namespace

KeyboardFocus::KeyboardFocus(QWidget* widget)
    : QObject(widget)
    , widget_(widget)
{
    // Starts the watcher with the first control, since presses made before it exists go unseen.
    InputModality::get();
    widget->installEventFilter(this);
}

bool KeyboardFocus::lastInputWasKeyboard()
{
    const InputModality* watcher = InputModality::get();
    return !watcher || watcher->keyboard();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_ && event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            visible_ = true;
            break;
        // This is the default reason of setFocus(), so it says nothing about the input that led to
        // the call.
        case Qt::OtherFocusReason:
            visible_ = lastInputWasKeyboard();
            break;
        // Mouse, popup and window activation reasons, among others, end here and hide the ring.
        default:
            visible_ = false;
            break;
        }
        repaint();
    } else if (watched == widget_ && event->type() == QEvent::FocusOut) {
        visible_ = false;
        repaint();
    }
    return QObject::eventFilter(watched, event);
}

// A list draws its rows, and so the ring, on its viewport rather than on itself.
void KeyboardFocus::repaint()
{
    widget_->update();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_)) {
        area->viewport()->update();
    }
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color)
{
    // A pen is centred on its path, so the path moves inwards by half the width. With a width of 2
    // and a radius of 8, it is inset by 1 and rounded by 7, and the line's outer edge meets the
    // shape.
    const qreal half = tokens::focusRingWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, tokens::focusRingWidth));
    painter.drawRoundedRect(shape.adjusted(half, half, -half, -half), qMax(0.0, radius - half), qMax(0.0, radius - half));
    painter.restore();
}

} // namespace velmora
