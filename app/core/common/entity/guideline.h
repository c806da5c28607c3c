#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// An institute's writing guideline.
struct Guideline {
    qint64 id = 0;
    QString name;
    std::optional<QByteArray> image1920;
};

} // namespace velmora
