#pragma once

#include "core/common/entity/country.h"
#include "core/common/entity/currency.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// A way to pay. A main method lists the brands it accepts, and a brand points back to its main method.
struct PaymentMethod {
    qint64 id = 0;
    QString name;
    QString code; // "card", "mobile_money", ...
    std::shared_ptr<const PaymentMethod> primaryPaymentMethod;
    std::vector<PaymentMethod> brands;
    bool isPrimary = false;
    std::optional<QByteArray> imagePaymentForm; // logo
    bool supportTokenization = false;
    QString supportRefund;
    std::vector<Country> supportedCountries;
    std::vector<Currency> supportedCurrencies;
};

} // namespace velmora
