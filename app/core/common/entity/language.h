#pragma once

#include <QString>

namespace velmora {

// A language the settings offer; the part of the code before the underscore is the locale it selects.
struct Language {
    qint64 id = 0;
    QString name;
    QString code; // "en_US", "fr_FR"
};

} // namespace velmora
