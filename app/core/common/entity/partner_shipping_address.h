#pragma once

#include <QString>

namespace velmora {

// The customer an order is delivered to.
struct PartnerShippingAddress {
    qint64 id = 0;
    QString name;
    QString email;
};

} // namespace velmora
