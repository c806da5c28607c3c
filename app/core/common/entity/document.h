#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A file uploaded for an order.
struct Document {
    qint64 id = 0;
    QString name;
    qint64 fileSize = 0; // bytes
    std::optional<QString> mimetype;
    bool processed = false; // the server has processed the file
};

} // namespace velmora
