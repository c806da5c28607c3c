#pragma once

#include <QDebug>
#include <QString>

namespace velmora {

// A token, password or code. It has no implicit conversion to text and logs as "***", so it cannot
// reach a log line by accident; reveal() is the one, greppable way to the clear value.
class Secret {
public:
    Secret() = default;
    explicit Secret(QString value) : value_(std::move(value)) {}

    const QString& reveal() const { return value_; }
    bool isEmpty() const { return value_.isEmpty(); }

    friend bool operator==(const Secret&, const Secret&) = default;

    friend QDebug operator<<(QDebug debug, const Secret&)
    {
        QDebugStateSaver saver(debug);
        debug.nospace() << "***";
        return debug;
    }

private:
    QString value_;
};

} // namespace velmora
