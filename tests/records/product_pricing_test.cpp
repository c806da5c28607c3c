/*
 * Checks the discount percentage shown for products and variants, and the price a variant takes
 * from its product. A product's list and dynamic prices give a share, which is applied to each
 * variant's own list price while the product is read. The percentage is rounded for display,
 * whereas the price is worked out from the unrounded share. Remaining tests cover a missing list
 * price, equality by id and the pricing method.
 */
#include "core/common/entity/product.h"
#include "core/common/models/product_model.h"
#include "core/common/models/product_variant_model.h"
#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One pair of prices with the whole percentage that a product and a variant must both report for
// it.
struct DiscountCase {
    double listPrice;
    double dynamicPrice;
    int percent;
};

void PrintTo(const DiscountCase& c, std::ostream* out)
{
    *out << "list " << c.listPrice << ", dynamic " << c.dynamicPrice;
}

class Discount : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(Discount, IsTheRoundedShareOffTheListPrice)
{
    const auto [listPrice, dynamicPrice, percent] = GetParam();
    const Product product{.id = 1, .name = QStringLiteral("Editing"), .dynamicPrice = dynamicPrice,
                          .listPrice = listPrice};
    EXPECT_EQ(product.getDiscountPercentage(), percent);
    const ProductVariant variant{.id = 2, .lstPrice = listPrice, .dynamicPrice = dynamicPrice};
    EXPECT_EQ(variant.getDiscountPercentage(), percent);
}

// The percentage is the price difference over the list price: 200 to 199 is 0.5 and rounds up to
// 1, while 3 to 2 is 33.3 and gives 33. A list price of zero must not be divided by, so it gives
// 0. In the last case the division overflows to infinity, which has no int value, and the answer
// is again 0.
INSTANTIATE_TEST_SUITE_P(Cases, Discount,
                         ::testing::Values(DiscountCase{100, 75, 25},
                                           DiscountCase{80, 70, 13}, // 12.5 rounds away from zero
                                           DiscountCase{200, 199, 1}, DiscountCase{3, 2, 33},
                                           DiscountCase{100, 100, 0}, // no discount
                                           DiscountCase{100, 120, 0}, // a dearer offer is no discount
                                           DiscountCase{0, 0, 0}, DiscountCase{0, -5, 0}, // no list price
                                           DiscountCase{100, 0, 100}, DiscountCase{1e-300, -1e300, 0}),
                         [](const ::testing::TestParamInfo<DiscountCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Reads the product through its model, because that is where the variant gets its dynamic price;
// the variant's JSON holds only a list price. The id is fixed, so products made here are equal
// whatever their prices.
Product productPriced(double listPrice, double dynamicPrice, double variantListPrice)
{
    const Json variant{{"id", 51}, {"variant_name", "Standard"}, {"lst_price", variantListPrice}};
    return ProductModel::fromJson(Json{{"id", 5},
                                       {"name", "Proofreading"},
                                       {"list_price", listPrice},
                                       {"dynamic_price", dynamicPrice},
                                       {"product_variant_ids", Json::array({variant})}});
}

TEST(VariantPrice, TakesTheProductsDiscountShare)
{
    const ProductVariant discounted = productPriced(100, 80, 200).variants.at(0);
    EXPECT_DOUBLE_EQ(discounted.lstPrice, 200.0);
    // The product sells at 80/100 of its list price, so the variant costs 0.8 of 200.
    EXPECT_DOUBLE_EQ(discounted.dynamicPrice, 160.0);
    EXPECT_EQ(discounted.getDiscountPercentage(), 20);

    // Without a discount on the product, be it an equal price, a dearer offer or no list price,
    // the variant keeps its own list price. Scaling by 120/100 would have raised it to 240.
    EXPECT_DOUBLE_EQ(productPriced(100, 100, 200).variants.at(0).dynamicPrice, 200.0);
    EXPECT_DOUBLE_EQ(productPriced(100, 120, 200).variants.at(0).dynamicPrice, 200.0);
    EXPECT_DOUBLE_EQ(productPriced(0, 0, 200).variants.at(0).dynamicPrice, 200.0);
    // Not rounded: 12.5 % off 100.
    EXPECT_DOUBLE_EQ(productPriced(80, 70, 100).variants.at(0).dynamicPrice, 87.5);
}

TEST(VariantPrice, AMissingListPriceIsZero)
{
    const ProductVariant variant =
        ProductVariantModel::fromJson(Json{{"id", 51}, {"variant_name", "Standard"}, {"lst_price", nullptr}}, 100, 80);
    EXPECT_DOUBLE_EQ(variant.lstPrice, 0.0);
    EXPECT_DOUBLE_EQ(variant.dynamicPrice, 0.0);
    // Null stands for a missing price, but false is a wrong type. The reader is called directly
    // here, so the error arrives as an exception.
    EXPECT_THROW(ProductVariantModel::fromJson(Json{{"id", 51}, {"variant_name", "S"}, {"lst_price", false}}, 1, 1),
                 json::ReadError);
}

TEST(ProductRecord, EqualByIdAndPricedPerWordByMethod)
{
    Product a = productPriced(100, 80, 200);
    Product b = productPriced(50, 50, 10);
    EXPECT_EQ(a, b);
    b.id = 6;
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.pricePerWord());
    a.pricingMethod = QStringLiteral("per_word");
    EXPECT_TRUE(a.pricePerWord());
}

} // namespace
} // namespace velmora
