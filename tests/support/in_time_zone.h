#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace velmora::test {

// Runs the test in a fixed local time zone and restores the machine's afterwards.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~InTimeZone()
    {
        if (hadPrevious_) {
            qputenv("TZ", previous_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace velmora::test
