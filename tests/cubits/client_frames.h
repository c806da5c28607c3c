#pragma once

#include "bus/bus_hub.h"
#include "standin_fixture.h"

#include <QObject>
#include <QString>

#include <vector>

namespace velmora::test {

// The frames the stand-in received from its bus clients, in order.
class ClientFrames {
public:
    struct Frame {
        qint64 partnerId;
        QString event;
        standin::Json data;
    };

    explicit ClientFrames(StandinFixture& standin)
    {
        // Frames received before this connection are not recorded. The context object ends it, and
        // being declared after the vector it goes first, so the lambda never appends to a
        // destroyed one.
        QObject::connect(&standin.server().bus(), &standin::BusHub::frameReceived, &context_,
                         [this](qint64 partnerId, const QString& event, const QByteArray& data) {
                             frames.push_back({partnerId, event, standin::Json::parse(data.toStdString())});
                         });
    }

    int count(const QString& event) const
    {
        return int(std::count_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.event == event; }));
    }

    std::vector<Frame> frames;

private:
    QObject context_;
};

} // namespace velmora::test
