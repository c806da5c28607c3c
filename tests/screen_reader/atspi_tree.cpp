/*
 * Lists what a process currently shows through the accessibility interface, as a screen reader
 * could find it over D-Bus. AtspiBus::open asks the session bus for the address of the separate
 * accessibility bus and connects to that. showingTreeOf then starts at the registry's root, picks
 * the applications whose connection belongs to the given process, and flattens their showing
 * descendants into one list. Calls block, so a walk costs several round trips for every element.
 */
#include "atspi_tree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace velmora::test {

namespace {

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
// The "showing" bit of AT-SPI's state set (AtspiStateType).
constexpr int kStateShowing = 25;

// An object is addressed by its connection name and its path together; a path alone is not unique
// across applications.
struct Reference {
    QString service;
    QString path;
};

QDBusMessage call(const QDBusConnection& bus, const Reference& at, const char* interface, const char* method,
                  const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(at.service, at.path, QString::fromLatin1(interface),
                                                          QString::fromLatin1(method));
    message.setArguments(arguments);
    // Waits at most 5000 ms. A failure or timeout comes back as an error message rather than an
    // exception, so callers look at the reply.
    return bus.call(message, QDBus::Block, 5000);
}

QList<Reference> childrenOf(const QDBusConnection& bus, const Reference& at)
{
    const QDBusMessage reply = call(bus, at, kAccessible, "GetChildren");
    QList<Reference> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return children;
    }
    // The reply is an array of (service, path) structures, which Qt hands over undecoded. The
    // begin and end calls and the order of the two reads must match that layout. A failed call
    // gives an empty list, as an element without children does.
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Reference child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

QString nameOf(const QDBusConnection& bus, const Reference& at)
{
    // Name is a property, not a method, so it is read through the standard Properties interface.
    // That wraps the value in a variant, which is unwrapped below.
    const QDBusMessage reply = call(bus, at, "org.freedesktop.DBus.Properties", "Get",
                                    {QString::fromLatin1(kAccessible), QStringLiteral("Name")});
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

bool isShowing(const QDBusConnection& bus, const Reference& at)
{
    const QDBusMessage reply = call(bus, at, kAccessible, "GetState");
    if (reply.arguments().isEmpty()) {
        return false;
    }
    const auto words = reply.arguments().constFirst().value<QDBusArgument>();
    QList<uint> bits;
    words >> bits;
    // The states arrive as 32-bit words, lowest bits first. Bit 25 lies in the first word, with
    // the mask 1 << 25 = 0x02000000; a state numbered 32 or higher would need the second word.
    return !bits.isEmpty() && (bits.constFirst() & (1u << kStateShowing)) != 0;
}

void collect(const QDBusConnection& bus, const Reference& at, const QString& trail, QList<AtspiNode>& into)
{
    for (const Reference& child : childrenOf(bus, at)) {
        AtspiNode node;
        node.showing = isShowing(bus, child);
        // A hidden element is dropped with its whole subtree, whatever its descendants report, and
        // before its role and name are asked for.
        if (!node.showing) {
            continue;
        }
        const QDBusMessage role = call(bus, child, kAccessible, "GetRoleName");
        node.role = role.arguments().isEmpty() ? QString() : role.arguments().constFirst().toString();
        node.name = nameOf(bus, child);
        // The trail holds the way down from the application: a button named Save directly under it
        // gives application > button "Save". A parent enters the list before its children.
        node.trail = trail + QStringLiteral(" > ") + node.role + QStringLiteral(" \"") + node.name + u'"';
        into << node;
        collect(bus, child, node.trail, into);
    }
}

} // namespace

std::optional<AtspiBus> AtspiBus::open(QString& why)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        why = QStringLiteral("no D-Bus session");
        return std::nullopt;
    }
    const QDBusMessage reply = call(session, {QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")},
                                    "org.a11y.Bus", "GetAddress");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        why = QStringLiteral("the session starts no accessibility bus (at-spi2-core): ") + reply.errorMessage();
        return std::nullopt;
    }
    // Qt registers the connection under this name, so opening again while it is registered yields
    // the same connection.
    QDBusConnection bus = QDBusConnection::connectToBus(reply.arguments().constFirst().toString(),
                                                        QStringLiteral("velmora-screen-reader"));
    if (!bus.isConnected()) {
        why = QStringLiteral("the accessibility bus refuses connections: ") + bus.lastError().message();
        return std::nullopt;
    }
    return AtspiBus(bus);
}

QList<AtspiNode> AtspiBus::showingTreeOf(qint64 processId) const
{
    const Reference registry{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    QList<AtspiNode> tree;
    for (const Reference& application : childrenOf(connection_, registry)) {
        // The accessibility bus itself is asked who owns the name, since the application's
        // connection lives there and not on the session bus.
        const QDBusMessage owner = call(connection_, {QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")},
                                        "org.freedesktop.DBus", "GetConnectionUnixProcessID", {application.service});
        if (!owner.arguments().isEmpty() && owner.arguments().constFirst().toLongLong() == processId) {
            // The application element itself is not listed, only what lies below it. The loop goes
            // on after a match, so several entries of one process are joined; no match leaves the
            // list empty.
            collect(connection_, application, QStringLiteral("application"), tree);
        }
    }
    return tree;
}

} // namespace velmora::test
