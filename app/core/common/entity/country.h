#pragma once

#include <QString>

namespace velmora {

struct Country {
    qint64 id = 0;
    QString name;
    QString code;        // two-letter country code
    qint64 phoneCode = 0; // international dialling code
};

} // namespace velmora
