/*
 * Makes changed copies of a basket line, resolves its chosen variant against the product it
 * carries, and writes it out as JSON. Changes that are unset leave their values alone, and the
 * original line is not touched.
 */
#include "core/common/entity/quotation_line.h"

#include "core/common/models/product_model.h"

#include <algorithm>

namespace velmora {

QuotationLine QuotationLine::copyWith(Changes changes) const
{
    QuotationLine line = *this;
    if (changes.description) {
        line.description = std::move(*changes.description);
    }
    if (changes.documents) {
        line.documents = std::move(*changes.documents);
    }
    if (changes.quantity) {
        line.quantity = *changes.quantity;
    }
    if (changes.unitPrice) {
        line.unitPrice = *changes.unitPrice;
    }
    if (changes.variantId) {
        line.variantId = *changes.variantId;
    }
    return line;
}

Result<ProductVariant> QuotationLine::selectedVariant() const
{
    const auto& variants = product.variants;
    // Checked first because the fallback below takes the front element, which an empty vector does
    // not have.
    if (variants.empty()) {
        return fail(FailureKind::Unexpected, QStringLiteral("No variants available for product ") + product.name);
    }
    const auto chosen = std::find_if(variants.begin(), variants.end(),
                                     [this](const ProductVariant& variant) { return variant.id == variantId; });
    // An id that matches none, such as 7 among variants 3 and 5, gives the first one, 3.
    return chosen != variants.end() ? *chosen : variants.front();
}

Json QuotationLine::toJson() const
{
    return Json{{"product_id", productId},
                {"variant_id", variantId},
                {"product_name", productName},
                {"description", description},
                {"quantity", quantity},
                {"unit_price", unitPrice},
                {"documents", documents},
                {"product", ProductModel::toJson(product)}};
}

} // namespace velmora
