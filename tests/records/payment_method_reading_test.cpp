/*
 * Checks how a payment method is read from server JSON, including the brands nested in it and the
 * primary method a brand may point back to. Brands are payment methods themselves, so the reader
 * calls itself for each level, and a fault in a brand fails the whole read. Tests that expect a
 * failure go through json::readJson, which hands the error back as a value to inspect.
 */
#include "core/common/models/payment_method_model.h"
#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Builds a complete method, so a test only has to change or erase the key it is about. Passing
// nullptr for brands gives a JSON null, which reads as no brands.
Json method(qint64 id, const char* name, Json brands)
{
    return Json{{"id", id},
                {"name", name},
                {"code", "card"},
                {"brand_ids", std::move(brands)},
                {"is_primary", true},
                {"support_tokenization", true},
                {"support_refund", "partial"},
                {"supported_country_ids", Json::array()},
                {"supported_currency_ids", Json::array()}};
}

TEST(PaymentMethodReading, ReadsBrandsOfBrandsWithTheSameReader)
{
    const Json visa = method(31, "VISA", Json::array({method(311, "VISA Electron", Json::array())}));
    const PaymentMethod card =
        PaymentMethodModel::fromJson(method(3, "Card", Json::array({visa, method(32, "Mastercard", nullptr)})));
    ASSERT_EQ(card.brands.size(), 2u);
    EXPECT_EQ(card.brands[0].name, QStringLiteral("VISA"));
    ASSERT_EQ(card.brands[0].brands.size(), 1u);
    EXPECT_EQ(card.brands[0].brands[0].name, QStringLiteral("VISA Electron"));
    EXPECT_TRUE(card.brands[1].brands.empty());
}

TEST(PaymentMethodReading, AbsentOrEmptyBrandsGiveNone)
{
    Json noBrands = method(3, "Card", Json::array());
    EXPECT_TRUE(PaymentMethodModel::fromJson(noBrands).brands.empty());
    noBrands.erase("brand_ids");
    EXPECT_TRUE(PaymentMethodModel::fromJson(noBrands).brands.empty());
}

TEST(PaymentMethodReading, ABadBrandFailsTheMethod)
{
    Json broken = method(31, "VISA", Json::array());
    broken.erase("is_primary");
    // The error comes from the brand, not from the card around it, and its message must still name
    // the key that was missing.
    const auto read = json::readJson([&] { return PaymentMethodModel::fromJson(method(3, "Card", {broken})); });
    ASSERT_FALSE(read.has_value());
    EXPECT_TRUE(read.error().message.contains(QStringLiteral("\"is_primary\""))) << read.error().message.toStdString();
}

TEST(PaymentMethodReading, APrimaryMethodIsReadOnlyFromAMap)
{
    Json brand = method(31, "VISA", Json::array());
    brand["primary_payment_method_id"] = method(3, "Card", Json::array());
    const PaymentMethod read = PaymentMethodModel::fromJson(brand);
    ASSERT_TRUE(read.primaryPaymentMethod);
    EXPECT_EQ(read.primaryPaymentMethod->id, 3);
    // A bare id holds nothing to build a method from, so it reads as no primary method rather than
    // as an error.
    brand["primary_payment_method_id"] = 3;
    EXPECT_FALSE(PaymentMethodModel::fromJson(brand).primaryPaymentMethod);
}

TEST(PaymentMethodReading, BrandsNestedBeyondAnyRealMethodFailInsteadOfCrashing)
{
    Json nested = method(0, "innermost", Json::array());
    // Deep enough to pass the guard, shallow enough for the parser's own depth limit.
    for (int depth = 1; depth < 150; ++depth) {
        // Each pass wraps the previous method as the single brand of a new one. Depths 1 to 149
        // around the innermost make 150 methods, and the reader must stop with its own message
        // before recursion uses up the stack.
        Json outer = method(depth, "brand", Json::array());
        outer["brand_ids"].push_back(std::move(nested));
        nested = std::move(outer);
    }
    const auto read = json::readJson([&] { return PaymentMethodModel::fromJson(nested); });
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().message, QStringLiteral("payment method is nested too deeply"));
}

} // namespace
} // namespace velmora
