#pragma once

// What a screen reader meets of an application on the desktop's accessibility bus (AT-SPI over
// D-Bus): the tree of its accessible objects with their roles, names and whether they are showing.

#include <QDBusConnection>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::test {

struct AtspiNode {
    // AT-SPI's own role name: "push button", "link", "frame", ...
    QString role;
    QString name;
    bool showing = false;
    // The roles and names from the application down to this object, for failure messages.
    QString trail;
};

class AtspiBus {
public:
    // The accessibility bus of this D-Bus session (started on first ask), or none, with `why`.
    static std::optional<AtspiBus> open(QString& why);

    // The showing objects of the application with the process id, depth first (hidden ones and what
    // they hold are left out); empty while it has not joined the bus.
    QList<AtspiNode> showingTreeOf(qint64 processId) const;

private:
    explicit AtspiBus(QDBusConnection connection) : connection_(std::move(connection)) {}

    QDBusConnection connection_;
};

} // namespace velmora::test
