#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// Writes to one box that land together in one transaction, or not at all.
class BoxBatch {
public:
    struct Operation {
        QString key;
        std::optional<Json> value; // none removes the key
    };

    void put(QString key, Json value) { operations_.push_back({std::move(key), std::move(value)}); }
    void remove(QString key) { operations_.push_back({std::move(key), std::nullopt}); }

    const std::vector<Operation>& operations() const { return operations_; }

private:
    std::vector<Operation> operations_;
};

} // namespace velmora
