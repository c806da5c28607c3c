#pragma once

#include <QAccessible>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// What a hand-painted control tells a screen reader beyond its accessible name: its role and its
// states. Controls that are `QAbstractButton`s read them through the application's accessibility
// factory; a control that is not a button (a painted link, a card) names its role here and is then
// read the same way, pressed through its own press action.
//
//     setAccessibleRole(this, QAccessible::Link);
//     AccessibleTraits::of(this).setSelected(selected);   // the rail's current item
//
// Only painted views take traits: a text field or a list keeps Qt's own interface.
class AccessibleTraits : public QObject {
    Q_OBJECT
public:
    // The traits of `widget`, made on first use and kept until the widget goes.
    static AccessibleTraits& of(QWidget* widget);
    // The traits `widget` was given, or none.
    static const AccessibleTraits* find(const QObject* widget);

    std::optional<QAccessible::Role> role;
    std::optional<bool> selected;
    std::optional<bool> checked;
    std::optional<bool> expanded;
    // Decorative: not read at all (a logo beside a title, a divider).
    bool hidden = false;
    // The name read when asked, for a name that follows what the widget holds (a dialog's title).
    std::function<QString()> name;
    // What the reader's press action does on a control that is not a button.
    std::function<void()> press;

    void setRole(QAccessible::Role value);
    void setSelected(bool value);
    void setChecked(bool value);
    void setExpanded(bool value);

private:
    explicit AccessibleTraits(QWidget* widget);
    void stateChanged(QAccessible::State changed);

    QWidget* widget_;
};

void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Hides a decorative picture from screen readers; a picture that carries meaning gets an
// accessible name instead.
void hideFromAccessibility(QWidget* widget);

// Makes the application's accessibility factory answer for hand-painted controls; done by the
// first control that needs it.
void installAccessibilityFactory();

// The words `widget` shows, as a browser names a button by its content: the texts of the labels
// drawn in it, in order, joined by commas.
QString wordsShownIn(const QWidget* widget);

enum class Politeness {
    // Read when the reader is idle: a finished upload, a status that changed.
    polite,
    // Read at once: a failure, a notice the person must hear.
    assertive,
};

// Tells screen readers `text` from `source`'s window: toasts, error cards, the connectivity notice,
// a failed send. The words go out as the name of a live status object of the window.
void announce(QWidget* source, const QString& text, Politeness politeness = Politeness::polite);

} // namespace velmora
