/*
 * Converts a payment method between its JSON map and a PaymentMethod. The record is recursive: its
 * primary method and its brands are payment methods too, so both functions call themselves for
 * them. Countries and currencies go through their own models, and the image is held as bytes in
 * memory but written as base64 text.
 */
#include "core/common/models/payment_method_model.h"

#include "core/common/models/country_model.h"
#include "core/common/models/currency_model.h"
#include "core/utils/base64.h"
#include "core/utils/json_reading.h"

#include <memory>

namespace velmora {

using namespace json;

PaymentMethod PaymentMethodModel::fromJson(const Json& json)
{
    // Brands are payment methods read by this same reader.
    const NestingGuard guard("payment method");
    // The guard above is taken before any recursion and held until the return, so each level of
    // primary method or brand counts while its children are read.
    expectMap(json, "payment method");
    std::shared_ptr<const PaymentMethod> primary;
    // A value that is not a map counts as no primary method, which leaves the pointer null and
    // ends the recursion on this side.
    if (const auto primaryJson = typedOrNone<Map>(json, "primary_payment_method_id")) {
        // The record cannot hold another of its own type by value, so the primary method sits
        // behind a shared pointer to const.
        primary = std::make_shared<const PaymentMethod>(fromJson(*primaryJson));
    }
    return PaymentMethod{
        .id = required<qint64>(json, "id"),
        .name = required<QString>(json, "name"),
        .code = required<QString>(json, "code"),
        .primaryPaymentMethod = std::move(primary),
        .brands = listOf(nullOr<List>(json, "brand_ids", Json::array()), fromJson),
        .isPrimary = required<bool>(json, "is_primary"),
        .imagePaymentForm = helpers::binaryToMemory(unchanged(json, "image_payment_form")),
        .supportTokenization = required<bool>(json, "support_tokenization"),
        .supportRefund = required<QString>(json, "support_refund"),
        .supportedCountries = listOf(required<List>(json, "supported_country_ids"), CountryModel::fromJson),
        .supportedCurrencies = listOf(required<List>(json, "supported_currency_ids"), CurrencyModel::fromJson)};
}

Json PaymentMethodModel::toJson(const PaymentMethod& record)
{
    // The recursion ends at a method with a null primary pointer and no brands, which are written
    // as null and an empty array.
    return Json{{"id", record.id},
                {"name", record.name},
                {"code", record.code},
                {"primary_payment_method_id",
                 record.primaryPaymentMethod ? toJson(*record.primaryPaymentMethod) : Json(nullptr)},
                {"brand_ids", arrayOf(record.brands, toJson)},
                {"is_primary", record.isPrimary},
                {"image_payment_form", base64Text(record.imagePaymentForm)},
                {"support_tokenization", record.supportTokenization},
                {"support_refund", record.supportRefund},
                {"supported_country_ids", arrayOf(record.supportedCountries, CountryModel::toJson)},
                {"supported_currency_ids", arrayOf(record.supportedCurrencies, CurrencyModel::toJson)}};
}

} // namespace velmora
