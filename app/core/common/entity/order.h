#pragma once

#include "core/common/entity/document.h"
#include "core/common/entity/invoice.h"
#include "core/common/entity/order_line.h"
#include "core/common/entity/partner_shipping_address.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// A service order of the user.
struct Order {
    qint64 id = 0;
    QString name; // order reference
    QString state;
    std::optional<QString> commitmentDate; // promised delivery, as the server's text
    std::optional<QString> dateOrder;
    std::optional<QString> note;
    std::vector<OrderLine> lines;
    double amountTotal = 0.0;
    PartnerShippingAddress partnerShipping;
    std::vector<Invoice> invoices;
    std::vector<Document> documents;
    bool hasPreview = false;
};

} // namespace velmora
