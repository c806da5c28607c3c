#pragma once

#include <QString>

namespace velmora {

// One selling point of a research-points plan.
struct PackageFeature {
    qint64 id = 0;
    QString name;

    friend bool operator==(const PackageFeature&, const PackageFeature&) = default;
};

} // namespace velmora
