// The JSON forms of the commerce records: a server sample, a sample with the server's false for empty
// fields, and malformed samples, each read and written back.

#include "form_rows.h"

#include "core/common/models/country_model.h"
#include "core/common/models/currency_model.h"
#include "core/common/models/document_model.h"
#include "core/common/models/invoice_model.h"
#include "core/common/models/order_line_model.h"
#include "core/common/models/order_model.h"
#include "core/common/models/partner_shipping_address_model.h"
#include "core/common/models/payment_method_model.h"
#include "core/common/models/payment_transaction_model.h"
#include "core/common/models/product_model.h"

namespace velmora::test {
namespace {

Json parsed(const char* text)
{
    return Json::parse(text);
}

// A product as the catalogue search sends it: 20 % off, two variants.
const char* const kProduct = R"({
  "id": 5, "name": "Proofreading", "description_sale": "Careful language editing of your manuscript.",
  "description_ecommerce": "<p>Editing</p>", "service_type": "proofreading", "list_price": 100.0,
  "pricing_method": "per_word", "dynamic_price": 80, "image_1920": "iVBORw0KGgo=", "sequence": 2,
  "product_variant_ids": [
    {"id": 51, "variant_name": "Standard, 7 days", "lst_price": 200, "dynamic_price": 200.0,
     "variant_description": "Delivered within a week"},
    {"id": 52, "variant_name": "Express, 48 h", "lst_price": 300.0, "dynamic_price": 300.0,
     "variant_description": false}]})";

const char* const kProductWritten = R"({
  "id": 5, "name": "Proofreading", "description_sale": "Careful language editing of your manuscript.",
  "pricing_method": "per_word", "image_1920": "iVBORw0KGgo=", "service_type": "proofreading",
  "dynamic_price": 80.0, "list_price": 100.0, "image": "iVBORw0KGgo=",
  "product_variant_ids": [
    {"id": 51, "variant_name": "Standard, 7 days", "lst_price": 200.0, "dynamic_price": 160.0,
     "variant_description": "Delivered within a week"},
    {"id": 52, "variant_name": "Express, 48 h", "lst_price": 300.0, "dynamic_price": 240.0,
     "variant_description": ""}],
  "sequence": 2})";

const char* const kCardMethod = R"({
  "id": 3, "name": "Card", "code": "card", "primary_payment_method_id": false,
  "brand_ids": [
    {"id": 31, "name": "VISA", "code": "visa", "primary_payment_method_id": {"id": 3, "name": "Card",
       "code": "card", "is_primary": true, "image_payment_form": false, "support_tokenization": true,
       "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []},
     "is_primary": false, "image_payment_form": "R0lGODlh", "support_tokenization": true,
     "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []}],
  "is_primary": true, "image_payment_form": "iVBORw0KGgo=", "support_tokenization": true,
  "support_refund": "partial",
  "supported_country_ids": [{"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237}],
  "supported_currency_ids": [{"id": 44, "name": "XAF", "symbol": "FCFA"}]})";

const char* const kCardMethodWritten = R"({
  "id": 3, "name": "Card", "code": "card", "primary_payment_method_id": null,
  "brand_ids": [
    {"id": 31, "name": "VISA", "code": "visa", "primary_payment_method_id": {"id": 3, "name": "Card",
       "code": "card", "primary_payment_method_id": null, "brand_ids": [], "is_primary": true,
       "image_payment_form": null, "support_tokenization": true, "support_refund": "partial",
       "supported_country_ids": [], "supported_currency_ids": []},
     "brand_ids": [], "is_primary": false, "image_payment_form": "R0lGODlh", "support_tokenization": true,
     "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []}],
  "is_primary": true, "image_payment_form": "iVBORw0KGgo=", "support_tokenization": true,
  "support_refund": "partial",
  "supported_country_ids": [{"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237}],
  "supported_currency_ids": [{"symbol": "FCFA", "position": "before", "digits": [3, 2]}]})";

// The sample with one key replaced (or removed when the value is discarded).
Json with(const char* sample, const char* key, Json value)
{
    Json json = Json::parse(sample);
    if (value.is_discarded()) {
        json.erase(key);
    } else {
        json[key] = std::move(value);
    }
    return json;
}
const Json kRemoved = Json(Json::value_t::discarded);

INSTANTIATE_TEST_SUITE_P(
    Commerce, FormRows,
    ::testing::Values(
        // Currency: texts of any kind, digits as numbers or decimal texts.
        FormRow{"currency", formOf<CurrencyModel>(),
                   parsed(R"({"id": 1, "name": "EUR", "symbol": "€", "position": "after", "digits": [69, 2]})"),
                   parsed(R"({"symbol": "€", "position": "after", "digits": [69, 2]})")},
        FormRow{"currency without position or digits", formOf<CurrencyModel>(),
                   parsed(R"({"symbol": null, "position": null})"),
                   parsed(R"({"symbol": "", "position": "before", "digits": [3, 2]})")},
        FormRow{"currency with odd kinds", formOf<CurrencyModel>(),
                   parsed(R"({"symbol": false, "position": 7, "digits": ["69", 2.9, "x", true]})"),
                   parsed(R"({"symbol": "false", "position": "7", "digits": [69, 2, 0, 0]})")},
        FormRow{"currency digits not a list", formOf<CurrencyModel>(),
                   parsed(R"({"symbol": "$", "digits": false})"),
                   parsed(R"({"symbol": "$", "position": "before", "digits": [3, 2]})")},
        FormRow{"currency not a map", formOf<CurrencyModel>(), parsed(R"("USD")"), std::nullopt},

        FormRow{"country", formOf<CountryModel>(),
                   parsed(R"({"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237})"),
                   parsed(R"({"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237})")},
        FormRow{"country phone code false", formOf<CountryModel>(),
                   parsed(R"({"id": 39, "name": "Cameroon", "code": "CM", "phone_code": false})"), std::nullopt},
        FormRow{"country code missing", formOf<CountryModel>(),
                   parsed(R"({"id": 39, "name": "Cameroon", "phone_code": 237})"), std::nullopt},

        FormRow{"document", formOf<DocumentModel>(),
                   parsed(R"({"id": 301, "name": "chapter1.docx", "mimetype": "application/msword",
                              "file_size": 48213, "processed": true})"),
                   parsed(R"({"id": 301, "name": "chapter1.docx", "file_size": 48213,
                              "mimetype": "application/msword", "processed": true})")},
        FormRow{"document without mimetype", formOf<DocumentModel>(),
                   parsed(R"({"id": 301, "name": "notes", "mimetype": null, "file_size": 0, "processed": false})"),
                   parsed(R"({"id": 301, "name": "notes", "file_size": 0, "mimetype": null, "processed": false})")},
        FormRow{"document mimetype false", formOf<DocumentModel>(),
                   parsed(R"({"id": 301, "name": "notes", "mimetype": false, "file_size": 0, "processed": false})"),
                   std::nullopt},
        FormRow{"document size as text", formOf<DocumentModel>(),
                   parsed(R"({"id": 301, "name": "a", "file_size": "12", "processed": true})"), std::nullopt},

        FormRow{"invoice", formOf<InvoiceModel>(),
                   parsed(R"({"id": 7, "name": "INV/2025/00007", "invoice_origin": "S00042", "state": "posted",
                              "date": "2025-03-12", "payment_state": "partial", "amount_total": 100,
                              "amount_residual": 40.5,
                              "currency_id": {"id": 1, "name": "USD", "symbol": "$", "position": "before"}})"),
                   parsed(R"({"id": 7, "name": "INV/2025/00007", "state": "posted", "date": "2025-03-12",
                              "payment_state": "partial", "amount_total": 100.0, "amount_residual": 40.5,
                              "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}})")},
        FormRow{"invoice with false for empty", formOf<InvoiceModel>(),
                   parsed(R"({"id": 8, "name": "INV/2025/00008", "state": false, "date": false,
                              "payment_state": false, "amount_total": 0.0, "amount_residual": 0.0,
                              "currency_id": {"symbol": "$"}})"),
                   parsed(R"({"id": 8, "name": "INV/2025/00008", "state": "draft", "date": "",
                              "payment_state": "not_paid", "amount_total": 0.0, "amount_residual": 0.0,
                              "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}})")},
        FormRow{"invoice currency false", formOf<InvoiceModel>(),
                   parsed(R"({"id": 8, "name": "I", "amount_total": 1.0, "amount_residual": 1.0,
                              "currency_id": false})"),
                   std::nullopt},

        FormRow{"shipping partner", formOf<PartnerShippingAddressModel>(),
                   parsed(R"({"id": 15, "name": "Amara Diallo", "email": "amara@example.org"})"),
                   parsed(R"({"id": 15, "name": "Amara Diallo", "email": "amara@example.org"})")},
        FormRow{"shipping partner email false", formOf<PartnerShippingAddressModel>(),
                   parsed(R"({"id": 15, "name": "Amara Diallo", "email": false})"), std::nullopt},

        FormRow{"product", formOf<ProductModel>(), parsed(kProduct), parsed(kProductWritten)},
        FormRow{"product with false for empty", formOf<ProductModel>(),
                   parsed(R"({"id": 6, "name": "Statistics review", "description_sale": false,
                              "description_ecommerce": "Checks your analysis.", "service_type": false,
                              "list_price": 50.0, "pricing_method": false, "dynamic_price": 50.0,
                              "image_1920": false, "sequence": false, "product_variant_ids": false})"),
                   parsed(R"({"id": 6, "name": "Statistics review", "description_sale": "Checks your analysis.",
                              "pricing_method": "fixed", "image_1920": null, "service_type": null,
                              "dynamic_price": 50.0, "list_price": 50.0, "image": null,
                              "product_variant_ids": [], "sequence": null})")},
        FormRow{"product without any description", formOf<ProductModel>(),
                   parsed(R"({"id": 6, "name": "Review", "description_sale": false, "description_ecommerce": false,
                              "list_price": 50.0, "dynamic_price": 50.0})"),
                   parsed(R"({"id": 6, "name": "Review", "description_sale": null, "pricing_method": "fixed",
                              "image_1920": null, "service_type": null, "dynamic_price": 50.0,
                              "list_price": 50.0, "image": null, "product_variant_ids": [], "sequence": null})")},
        FormRow{"product image not Base64", formOf<ProductModel>(),
                   with(kProduct, "image_1920", "not an image!"), std::nullopt},
        FormRow{"product without list price", formOf<ProductModel>(), with(kProduct, "list_price", kRemoved),
                   std::nullopt},
        FormRow{"product variant that is an id", formOf<ProductModel>(),
                   with(kProduct, "product_variant_ids", Json::array({51})), std::nullopt},
        FormRow{"product variant without name", formOf<ProductModel>(),
                   with(kProduct, "product_variant_ids", parsed(R"([{"id": 51, "lst_price": 1.0}])")),
                   std::nullopt},

        FormRow{"payment method with brands", formOf<PaymentMethodModel>(), parsed(kCardMethod),
                   parsed(kCardMethodWritten)},
        FormRow{"payment method logo not Base64 is absent", formOf<PaymentMethodModel>(),
                   with(R"({"id": 4, "name": "MTN", "code": "mobile_money", "is_primary": true,
                            "support_tokenization": false, "support_refund": "none",
                            "supported_country_ids": [], "supported_currency_ids": []})",
                        "image_payment_form", "***"),
                   parsed(R"({"id": 4, "name": "MTN", "code": "mobile_money", "primary_payment_method_id": null,
                              "brand_ids": [], "is_primary": true, "image_payment_form": null,
                              "support_tokenization": false, "support_refund": "none",
                              "supported_country_ids": [], "supported_currency_ids": []})")},
        FormRow{"payment method without countries", formOf<PaymentMethodModel>(),
                   with(kCardMethod, "supported_country_ids", kRemoved), std::nullopt},
        FormRow{"payment method brand not a map", formOf<PaymentMethodModel>(),
                   with(kCardMethod, "brand_ids", Json::array({31})), std::nullopt},
        FormRow{"payment method refund false", formOf<PaymentMethodModel>(),
                   with(kCardMethod, "support_refund", false), std::nullopt},

        FormRow{"payment transaction", formOf<PaymentTransactionModel>(),
                   Json{{"id", 90}, {"reference", "S00042-1"}, {"payment_method_id", parsed(kCardMethod)},
                        {"amount", 100}, {"state", "done"}, {"is_post_processed", true},
                        {"create_date", "2025-03-12 09:00:01"}},
                   Json{{"id", 90}, {"reference", "S00042-1"}, {"payment_method_id", parsed(kCardMethodWritten)},
                        {"amount", 100.0}, {"state", "done"}, {"is_post_processed", true},
                        {"create_date", "2025-03-12 09:00:01"}}},
        FormRow{"payment transaction with false for empty", formOf<PaymentTransactionModel>(),
                   parsed(R"({"id": 91, "reference": "S00043-1", "payment_method_id": false, "amount": 12.5,
                              "state": "pending", "is_post_processed": false, "create_date": null})"),
                   parsed(R"({"id": 91, "reference": "S00043-1", "payment_method_id": null, "amount": 12.5,
                              "state": "pending", "is_post_processed": false, "create_date": null})")},
        FormRow{"payment transaction create date false", formOf<PaymentTransactionModel>(),
                   parsed(R"({"id": 91, "reference": "R", "amount": 1.0, "state": "done", "create_date": false})"),
                   std::nullopt},
        FormRow{"payment transaction state missing", formOf<PaymentTransactionModel>(),
                   parsed(R"({"id": 91, "reference": "R", "amount": 1.0})"), std::nullopt}),
    testName);

// An order as the order search sends it, with one line, one invoice and one uploaded document.
Json orderSample()
{
    Json order = parsed(R"({
      "id": 42, "name": "S00042", "state": "sale", "commitment_date": "2025-03-20 10:00:00",
      "date_order": "2025-03-12 08:31:07", "note": "Please follow APA 7.",
      "order_line": [{"id": 101, "name": "Proofreading per word", "price_unit": 0.02}],
      "amount_total": 100,
      "invoice_ids": [{"id": 7, "name": "INV/2025/00007", "invoice_origin": "S00042", "state": "posted",
                       "date": "2025-03-12", "payment_state": "not_paid", "amount_total": 100.0,
                       "amount_residual": 100.0, "currency_id": {"id": 1, "name": "USD", "symbol": "$",
                       "position": "before"}}],
      "partner_shipping_id": {"id": 15, "name": "Amara Diallo", "email": "amara@example.org"},
      "attachment_ids": [{"id": 301, "name": "chapter1.docx", "mimetype": "application/msword",
                          "file_size": 48213, "processed": true}],
      "has_preview": true})");
    order["order_line"][0]["product_id"] = parsed(kProduct);
    return order;
}

Json orderWritten()
{
    Json order = parsed(R"({
      "id": 42, "name": "S00042", "state": "sale", "commitment_date": "2025-03-20 10:00:00",
      "date_order": "2025-03-12 08:31:07", "note": "Please follow APA 7.",
      "order_line": [{"id": 101, "name": "Proofreading per word", "product_id": null, "price_unit": 0.02}],
      "amount_total": 100.0,
      "partner_shipping_id": {"id": 15, "name": "Amara Diallo", "email": "amara@example.org"},
      "invoice_ids": [{"id": 7, "name": "INV/2025/00007", "state": "posted", "date": "2025-03-12",
                       "payment_state": "not_paid", "amount_total": 100.0, "amount_residual": 100.0,
                       "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}}],
      "attachment_ids": [{"id": 301, "name": "chapter1.docx", "file_size": 48213,
                          "mimetype": "application/msword", "processed": true}],
      "has_preview": true})");
    order["order_line"][0]["product_id"] = parsed(kProductWritten);
    return order;
}

Json orderWith(const char* key, Json value)
{
    Json order = orderSample();
    if (value.is_discarded()) {
        order.erase(key);
    } else {
        order[key] = std::move(value);
    }
    return order;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FormRows,
    ::testing::Values(
        // An integer total is a valid real: the server writes 100 for 100.0.
        FormRow{"order", formOf<OrderModel>(), orderSample(), orderWritten()},
        FormRow{"order with false for empty", formOf<OrderModel>(),
                   parsed(R"({"id": 43, "name": false, "state": false, "commitment_date": false,
                              "date_order": false, "note": false, "order_line": [], "amount_total": 0.0,
                              "invoice_ids": [], "attachment_ids": [], "has_preview": null,
                              "partner_shipping_id": {"id": 15, "name": "Amara Diallo",
                                                      "email": "amara@example.org"}})"),
                   parsed(R"({"id": 43, "name": "", "state": "", "commitment_date": null, "date_order": null,
                              "note": null, "order_line": [], "amount_total": 0.0,
                              "partner_shipping_id": {"id": 15, "name": "Amara Diallo",
                                                      "email": "amara@example.org"},
                              "invoice_ids": [], "attachment_ids": [], "has_preview": false})")},
        FormRow{"order without shipping partner", formOf<OrderModel>(),
                   orderWith("partner_shipping_id", kRemoved), std::nullopt},
        FormRow{"order total as text", formOf<OrderModel>(), orderWith("amount_total", "100"), std::nullopt},
        FormRow{"order lines false", formOf<OrderModel>(), orderWith("order_line", false), std::nullopt},
        FormRow{"order invoice that is an id", formOf<OrderModel>(), orderWith("invoice_ids", Json::array({7})),
                   std::nullopt},
        FormRow{"order preview flag as text", formOf<OrderModel>(), orderWith("has_preview", "yes"),
                   std::nullopt},
        FormRow{"order line without product", formOf<OrderLineModel>(),
                   parsed(R"({"id": 101, "name": "Proofreading", "product_id": false, "price_unit": 0.02})"),
                   std::nullopt}),
    testName);

} // namespace
} // namespace velmora::test
