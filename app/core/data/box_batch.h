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

    // The batch is written only while the box is still at this generation (Box::generation): a
    // server answer fetched before a sign-out cleared the box is dropped instead of being cached.
    void onlyAtGeneration(quint64 generation) { generation_ = generation; }

    const std::vector<Operation>& operations() const { return operations_; }
    const std::optional<quint64>& generation() const { return generation_; }

private:
    std::vector<Operation> operations_;
    std::optional<quint64> generation_;
};

} // namespace velmora
