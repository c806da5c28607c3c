#pragma once

#include "core/common/entity/product.h"

#include <QString>

namespace velmora {

// One ordered service.
struct OrderLine {
    qint64 id = 0;
    QString name;
    Product product;
    double priceUnit = 0.0;
};

} // namespace velmora
