#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace velmora {

// One server setting; its value is whatever JSON the server holds.
struct Configuration {
    std::optional<qint64> id;
    std::optional<QString> key;
    Json value;

    friend bool operator==(const Configuration&, const Configuration&) = default;
};

} // namespace velmora
