/*
 * Inspects a widget tree through Qt's accessibility interfaces and collects a line of text per
 * problem. accessibilityProblems hands the root and then its descendants to check(), which first
 * drops widgets a reader does not meet and then tests name and role, appending to one shared list.
 * lastAnnouncement stands apart: it reads back the accessible name of the window's announcer
 * widget.
 */
#include "accessibility_check.h"

#include "core/common/widgets/accessibility.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QMetaEnum>
#include <QWidget>

#include <algorithm>

namespace velmora::test {

namespace {

bool genericRole(QAccessible::Role role)
{
    // Qt has no filler role: a plain widget reads as a client or as no role at all.
    return role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Pane;
}

// Builds the path from the widget outwards, so the outermost name comes first, and stops at the
// window. A button named "ok" in an unnamed QFrame of a window named "main" reads "main > QFrame >
// ok".
QString describe(const QWidget& widget)
{
    QString path;
    for (const QWidget* at = &widget; at; at = at->parentWidget()) {
        const QString name = at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                        : at->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral(" > ") + path;
        if (at->isWindow()) {
            break;
        }
    }
    return path;
}

// A hidden ancestor hides the widget too. The root's own traits are looked at before the walk
// stops; those of widgets above it are not.
bool hiddenFromReaders(const QWidget& widget, const QWidget* root)
{
    for (const QWidget* at = &widget; at; at = at->parentWidget()) {
        const AccessibleTraits* traits = AccessibleTraits::find(at);
        if (traits && traits->hidden) {
            return true;
        }
        if (at == root) {
            break;
        }
    }
    return false;
}

void check(QWidget& widget, QWidget* root, QStringList& problems)
{
    // isVisible() is also false while an ancestor is hidden, so a root that was never shown yields
    // no problems.
    if (!widget.isVisible() || hiddenFromReaders(widget, root)) {
        return;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
    if (!iface) {
        return;
    }
    // A scroll area's viewport is the area itself to a reader, which answers for it.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    if (area && area->viewport() == &widget) {
        return;
    }
    const bool button = qobject_cast<QAbstractButton*>(&widget) != nullptr;
    // A control whose focus goes to another (a field's frame) is read through that one.
    const bool tabStop = (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy() && widget.isEnabled();
    // cursor() falls back to the parent's cursor, so the attribute is tested first: a label inside
    // a clickable card is not taken for a control of its own.
    const bool takesClicks = button || tabStop || (widget.testAttribute(Qt::WA_SetCursor)
                                                   && widget.cursor().shape() == Qt::PointingHandCursor);
    QString name = iface->text(QAccessible::Name).trimmed();
    // A text to read (a paper's abstract, a message) is read by its words, which name it.
    if (QAccessibleTextInterface* text = iface->textInterface();
        name.isEmpty() && text && iface->state().readOnly && text->characterCount() > 0) {
        // Only whether the name is empty matters below, so the start of a long text is enough.
        name = text->text(0, std::min(text->characterCount(), 80));
    }
    const QAccessible::Role role = iface->role();
    // A disabled button is no tab stop but still needs a name, hence the separate test for
    // buttons.
    if ((tabStop || button) && name.isEmpty()) {
        problems << QStringLiteral("%1 has no accessible name").arg(describe(widget));
    }
    // Independent of the name check: an unnamed tab stop with a generic role adds two entries.
    if (takesClicks && genericRole(role)) {
        problems << QStringLiteral("%1 takes clicks but has the generic role %2")
                        .arg(describe(widget), QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role)));
    }
    if ((role == QAccessible::Dialog || role == QAccessible::AlertMessage) && name.isEmpty()) {
        problems << QStringLiteral("%1 is a dialog without a title").arg(describe(widget));
    }
}

} // namespace

QStringList accessibilityProblems(QWidget* root)
{
    QStringList problems;
    if (!root) {
        return problems;
    }
    check(*root, root, problems);
    // findChildren searches at every depth but leaves out the root itself, which is why the root
    // is checked separately.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        check(*widget, root, problems);
    }
    return problems;
}

QString lastAnnouncement(const QWidget* widget)
{
    // `widget` must not be null. Only direct children of the window are searched, so an announcer
    // nested deeper is not found.
    const QWidget* live = widget->window()->findChild<QWidget*>(QStringLiteral("velmora-announcer"), Qt::FindDirectChildrenOnly);
    return live ? live->accessibleName() : QString();
}

} // namespace velmora::test
