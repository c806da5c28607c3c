/*
 * Lets screen readers read and press hand-painted widgets, and speaks messages to them. The
 * installed factory gives a PaintedControlAccessible to each VPressable and to widgets that have
 * AccessibleTraits. That interface keeps no state of its own but reads the widget and its traits
 * on every query, which is why the setters store a value before sending the change event. Traits
 * are a direct child of their widget, found by type and destroyed with it. Announcements use the
 * same traits on a tiny status widget, one per window.
 */
#include "core/common/widgets/accessibility.h"

#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>

namespace velmora {

namespace {

// A painted control as a screen reader meets it: the role and states its traits give, else a
// button's (a check box or radio when it toggles), named by its accessible name or its text as
// written (no "&" taken for a mnemonic), pressed by its press action.
class PaintedControlAccessible : public QAccessibleWidget {
public:
    explicit PaintedControlAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        const AccessibleTraits* traits = AccessibleTraits::find(widget());
        // An explicit role wins over the one derived from the button.
        if (traits && traits->role) {
            return *traits->role;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
            // A checkable button that excludes its siblings behaves as one choice of a group,
            // hence the radio role.
            return button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        }
        return QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = qobject_cast<const QAbstractButton*>(widget());
        if (button && button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        if (button && button->isDown()) {
            state.pressed = true;
        }
        // Applied after the button's own states, so a trait overrides them: checked set to true
        // here is reported even if the button is unchecked.
        if (const AccessibleTraits* traits = AccessibleTraits::find(widget())) {
            if (traits->selected) {
                state.selectable = true;
                state.selected = *traits->selected;
            }
            if (traits->checked) {
                state.checkable = true;
                state.checked = *traits->checked;
            }
            if (traits->expanded) {
                state.expandable = true;
                state.expanded = *traits->expanded;
                // Both flags come from the one value, so they can't contradict each other; with no
                // value set, neither is reported.
                state.collapsed = !*traits->expanded;
            }
            if (traits->hidden) {
                state.invisible = true;
            }
        }
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is the first non-empty one of the base class's name, the button's text, the
        // traits' name function and the words shown in the widget.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                text = button->text();
            }
        }
        const AccessibleTraits* traits = AccessibleTraits::find(widget());
        if (t == QAccessible::Name && text.isEmpty() && traits && traits->name) {
            text = traits->name();
        }
        // A dialog is left out, as its name would otherwise become the text of every label inside
        // it.
        if (t == QAccessible::Name && text.isEmpty() && !(traits && traits->role == QAccessible::Dialog)) {
            text = wordsShownIn(widget());
        }
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled control, or one with neither a button nor a press function, offers no press.
        if (widget()->isEnabled() && (qobject_cast<const QAbstractButton*>(widget()) || pressOf())) {
            names << pressAction();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
                names << toggleAction();
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled() || (action != pressAction() && action != toggleAction())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
            // Press and toggle share this path, since click() also flips a checkable button.
            button->click();
        } else if (const auto& press = pressOf()) {
            press();
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) {
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // Returns an empty function when there are no traits or no press was set, so callers can test
    // the result as a condition.
    std::function<void()> pressOf() const
    {
        const AccessibleTraits* traits = AccessibleTraits::find(widget());
        return traits ? traits->press : std::function<void()>();
    }
};

QAccessibleInterface* paintedControlFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && (qobject_cast<VPressable*>(widget) || AccessibleTraits::find(widget))) {
        return new PaintedControlAccessible(widget);
    }
    // Null tells Qt that this factory has no interface for the object, so it goes on to its other
    // ways of finding one.
    return nullptr;
}

} // namespace

AccessibleTraits::AccessibleTraits(QWidget* widget) : QObject(widget), widget_(widget)
{
    setObjectName(QStringLiteral("velmora-accessible-traits"));
}

// Needs a non-null widget. The factory is installed first, so that the interface query further
// down can already reach it.
AccessibleTraits& AccessibleTraits::of(QWidget* widget)
{
    installAccessibilityFactory();
    if (auto* existing = const_cast<AccessibleTraits*>(find(widget))) {
        return *existing;
    }
    // Must exist before the query below: the factory recognises a widget that isn't a VPressable
    // only by its traits, so a first interface made by that query is already the right kind.
    auto* traits = new AccessibleTraits(widget);
    // An interface made before the traits (a name set first, with a reader listening) would keep
    // the widget's plain role: it is made again, with them.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<PaintedControlAccessible*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    return *traits;
}

const AccessibleTraits* AccessibleTraits::find(const QObject* widget)
{
    // Looks at direct children only, so that a container isn't given the traits of a control
    // inside it. Null is accepted and gives null.
    return widget ? widget->findChild<AccessibleTraits*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Unlike the state setters, this sends no event; the new role is seen when the reader next asks.
void AccessibleTraits::setRole(QAccessible::Role value)
{
    role = value;
}

void AccessibleTraits::setSelected(bool value)
{
    // The value is optional, so a first call with false differs from "not set" and still sends an
    // event; repeating it doesn't.
    if (selected == value) {
        return;
    }
    selected = value;
    QAccessible::State changed;
    // The event names which states changed, not their new values, so this is true on deselecting
    // too.
    changed.selected = true;
    stateChanged(changed);
}

void AccessibleTraits::setChecked(bool value)
{
    if (checked == value) {
        return;
    }
    checked = value;
    QAccessible::State changed;
    changed.checked = true;
    stateChanged(changed);
}

void AccessibleTraits::setExpanded(bool value)
{
    if (expanded == value) {
        return;
    }
    expanded = value;
    QAccessible::State changed;
    changed.expanded = true;
    // Listed together with expanded because state() derives both from the same value.
    changed.collapsed = true;
    stateChanged(changed);
}

void AccessibleTraits::stateChanged(QAccessible::State changed)
{
    QAccessibleStateChangeEvent event(widget_, changed);
    QAccessible::updateAccessibility(&event);
}

QString wordsShownIn(const QWidget* widget)
{
    QStringList words;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        // Visibility is judged relative to the widget, so the words are found even before its
        // window is shown, while labels hidden inside it are skipped.
        if (label->isVisibleTo(widget) && !label->text().isEmpty()) {
            // Markup is stripped unless the label is declared plain: a rich text label
            // "<b>Save</b>" followed by "Draft" gives "Save, Draft".
            words << (label->textFormat() == Qt::PlainText ? label->text()
                                                           : QTextDocumentFragment::fromHtml(label->text()).toPlainText());
        }
    }
    return words.join(QStringLiteral(", "));
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    AccessibleTraits::of(widget).setRole(role);
}

void hideFromAccessibility(QWidget* widget)
{
    AccessibleTraits::of(widget).hidden = true;
}

namespace {

// The window's live status object: invisible to the eye, read by screen readers whenever its name
// changes (polite), and sent out as an alert for what must be heard at once.
class Announcer final : public QWidget {
public:
    // The class has no Q_OBJECT, so a search by type would match other child widgets as well; this
    // name is what tells the announcer apart.
    static inline const QString kName = QStringLiteral("velmora-announcer");

    explicit Announcer(QWidget* window) : QWidget(window)
    {
        setObjectName(kName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // It has to be shown, because Qt reports a hidden widget as invisible to readers; one
        // pixel at the bottom of the stacking order keeps it out of sight.
        setGeometry(0, 0, 1, 1);
        setAccessibleRole(this, QAccessible::StatusBar);
        lower();
        show();
    }
};

} // namespace

void announce(QWidget* source, const QString& text, Politeness politeness)
{
    if (!source || text.isEmpty()) {
        return;
    }
    QWidget* window = source->window();
    auto* live = window->findChild<Announcer*>(Announcer::kName, Qt::FindDirectChildrenOnly);
    if (!live) {
        live = new Announcer(window);
    }
    // Set on every call, because the same object serves both kinds and would otherwise keep the
    // role of the previous message.
    AccessibleTraits::of(live).setRole(politeness == Politeness::assertive ? QAccessible::AlertMessage
                                                                          : QAccessible::StatusBar);
    // The same words again are news again: the name is cleared first so the change is seen.
    live->setAccessibleName(QString());
    live->setAccessibleName(text);
    if (politeness == Politeness::assertive) {
        // Sent after the name is set, so a reader that reacts by asking for the name gets the new
        // text.
        QAccessibleEvent alert(live, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void installAccessibilityFactory()
{
    // A function's static is initialised once, on the first call, so AccessibleTraits::of can call
    // this every time without installing the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(paintedControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace velmora
