// The JSON forms of the commerce records: a server sample, a sample with the server's false for empty
// fields, and malformed samples, each read and written back.

#include "form_rows.h"
#include "shared_samples.h"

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

// Json::parse throws on malformed text. The constants below call this while the program starts,
// before a test runs, so a typo in one of their samples stops the whole test program instead of
// failing one row.
Json parsed(const char* text)
{
    return Json::parse(text);
}

// Each of these constants reads a record with the model's fromJson and writes it with toJson, so
// one function covers both directions. The currency rows show the most lenient reader here: absent
// digits become [3, 2], a null symbol becomes an empty text and a false one the text "false". Only
// a value that is not a map is expected to fail.
const auto kCurrency = formOf<CurrencyModel>();
// The country rows expect no defaults: a phone code of false and a missing code must both fail the
// read.
const auto kCountry = formOf<CountryModel>();
// For a document, null and false differ: a null mimetype is kept as null, while false must fail
// with the key named.
const auto kDocument = formOf<DocumentModel>();
// An invoice replaces false by a default of its own for each key: state becomes "draft",
// payment_state "not_paid" and date an empty text. The currency has no such default, so false
// there must fail.
const auto kInvoice = formOf<InvoiceModel>();
const auto kShipping = formOf<PartnerShippingAddressModel>();
// A product falls back from one description to the other: with description_sale false, the written
// value is the ecommerce text, and only when both are false is it null. A false image_1920 leaves
// two written keys null, image_1920 and image.
const auto kProduct = formOf<ProductModel>();
// A payment method is more forgiving about pictures than a product: a logo that is not Base64 is
// written as null, while the same fault in a product's image must fail the read.
const auto kMethod = formOf<PaymentMethodModel>();
// In a transaction, false for payment_method_id is written as null, but create_date accepts null
// and refuses false.
const auto kTransaction = formOf<PaymentTransactionModel>();
// In an order, false turns into an empty text for name and state, and into null for the dates and
// the note. A null has_preview is written as false, while a text there must fail. The order line's
// reader has no constant, as a single row builds it in place.
const auto kOrder = formOf<OrderModel>();

// This sample is also its own expected result, so its keys have to stay in the order the writer
// uses. The rows that change it work on copies, because with() and without() take the sample by
// value.
const Json kCountrySample = parsed(R"({"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237})");
// Here mimetype comes before file_size, but the row expects file_size first: the written order
// comes from the writer, not from the input.
const Json kDocumentSample = parsed(R"({"id": 301, "name": "notes", "mimetype": null, "file_size": 0,
                                        "processed": false})");
// Reading and writing reshapes this sample: invoice_origin is dropped, the total 100 becomes
// 100.0, and the currency loses its id and name but gains the digits [3, 2]. The expected forms in
// the table spell this out.
const Json kInvoiceSample = parsed(R"({"id": 7, "name": "INV/2025/00007", "invoice_origin": "S00042",
                                       "state": "posted", "date": "2025-03-12", "payment_state": "partial",
                                       "amount_total": 100, "amount_residual": 40.5,
                                       "currency_id": {"id": 1, "name": "USD", "symbol": "$",
                                                       "position": "before"}})");
// As with the country, the written form is expected to equal this text exactly, so the order of
// the keys matters. A false email must fail.
const Json kShippingSample = parsed(R"({"id": 15, "name": "Amara Diallo", "email": "amara@example.org"})");
// A mobile money method: no brands, no logo.
const Json kMobileMoney = parsed(R"({"id": 4, "name": "MTN", "code": "mobile_money", "is_primary": true,
                                     "support_tokenization": false, "support_refund": "none",
                                     "supported_country_ids": [], "supported_currency_ids": []})");

// These rows feed the FormRows test defined in form_rows_test.cpp, so both files must be linked
// into one program. A plain row gives name, reader, sample and expected text, and its output is
// read a second time to show that it is stable. A failing row gives a piece of the error message;
// the quotes matter, since "code" in quotes does not match "phone_code". Names must stay distinct
// once testName() has turned spaces into underscores. In the row with odd kinds, "69" reads as 69,
// 2.9 is cut to 2, and "x" and true become 0.
INSTANTIATE_TEST_SUITE_P(
    Commerce, FormRows,
    ::testing::Values(
        // Currency: texts of any kind, digits as numbers or decimal texts.
        FormRow{"currency", kCurrency,
                parsed(R"({"id": 1, "name": "EUR", "symbol": "€", "position": "after", "digits": [69, 2]})"),
                parsed(R"({"symbol": "€", "position": "after", "digits": [69, 2]})")},
        FormRow{"currency without position or digits", kCurrency, parsed(R"({"symbol": null, "position": null})"),
                parsed(R"({"symbol": "", "position": "before", "digits": [3, 2]})")},
        FormRow{"currency with odd kinds", kCurrency,
                parsed(R"({"symbol": false, "position": 7, "digits": ["69", 2.9, "x", true]})"),
                parsed(R"({"symbol": "false", "position": "7", "digits": [69, 2, 0, 0]})")},
        FormRow{"currency digits not a list", kCurrency, parsed(R"({"symbol": "$", "digits": false})"),
                parsed(R"({"symbol": "$", "position": "before", "digits": [3, 2]})")},
        failingRow("currency not a map", kCurrency, Json("USD"), "currency"),

        FormRow{"country", kCountry, kCountrySample, Json(kCountrySample)},
        failingRow("country phone code false", kCountry, with(kCountrySample, {{"phone_code", false}}),
                   "\"phone_code\""),
        failingRow("country code missing", kCountry, without(kCountrySample, {"code"}), "\"code\""),

        FormRow{"document", kDocument,
                parsed(R"({"id": 301, "name": "chapter1.docx", "mimetype": "application/msword",
                           "file_size": 48213, "processed": true})"),
                parsed(R"({"id": 301, "name": "chapter1.docx", "file_size": 48213,
                           "mimetype": "application/msword", "processed": true})")},
        FormRow{"document without mimetype", kDocument, kDocumentSample,
                parsed(R"({"id": 301, "name": "notes", "file_size": 0, "mimetype": null, "processed": false})")},
        failingRow("document mimetype false", kDocument, with(kDocumentSample, {{"mimetype", false}}),
                   "\"mimetype\""),
        failingRow("document size as text", kDocument, with(kDocumentSample, {{"file_size", "12"}}),
                   "\"file_size\""),

        FormRow{"invoice", kInvoice, kInvoiceSample,
                parsed(R"({"id": 7, "name": "INV/2025/00007", "state": "posted", "date": "2025-03-12",
                           "payment_state": "partial", "amount_total": 100.0, "amount_residual": 40.5,
                           "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}})")},
        FormRow{"invoice with false for empty", kInvoice,
                with(kInvoiceSample, {{"state", false}, {"date", false}, {"payment_state", false}}),
                parsed(R"({"id": 7, "name": "INV/2025/00007", "state": "draft", "date": "",
                           "payment_state": "not_paid", "amount_total": 100.0, "amount_residual": 40.5,
                           "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}})")},
        failingRow("invoice currency false", kInvoice, with(kInvoiceSample, {{"currency_id", false}}),
                   "\"currency_id\""),
        failingRow("invoice without residual", kInvoice, without(kInvoiceSample, {"amount_residual"}),
                   "\"amount_residual\""),

        FormRow{"shipping partner", kShipping, kShippingSample, Json(kShippingSample)},
        failingRow("shipping partner email false", kShipping, with(kShippingSample, {{"email", false}}),
                   "\"email\""),

        FormRow{"product", kProduct, samples::product(), samples::writtenProduct()},
        FormRow{"product with false for empty", kProduct,
                with(samples::product(), {{"description_sale", false}, {"service_type", false},
                                          {"pricing_method", false}, {"image_1920", false}, {"sequence", false},
                                          {"product_variant_ids", false}}),
                with(samples::writtenProduct(), {{"description_sale", "<p>Editing</p>"}, {"pricing_method", "fixed"},
                                                 {"image_1920", nullptr}, {"service_type", nullptr},
                                                 {"image", nullptr}, {"product_variant_ids", Json::array()},
                                                 {"sequence", nullptr}})},
        FormRow{"product without any description", kProduct,
                with(samples::product(), {{"description_sale", false}, {"description_ecommerce", false}}),
                with(samples::writtenProduct(), {{"description_sale", nullptr}})},
        failingRow("product image not Base64", kProduct, with(samples::product(), {{"image_1920", "not an image!"}}),
                   "Base64"),
        failingRow("product without list price", kProduct, without(samples::product(), {"list_price"}),
                   "\"list_price\""),
        failingRow("product variant that is an id", kProduct,
                   with(samples::product(), {{"product_variant_ids", Json::array({51})}}), "product variant"),
        failingRow("product variant without name", kProduct,
                   with(samples::product(), {{"product_variant_ids", parsed(R"([{"id": 51, "lst_price": 1.0}])")}}),
                   "\"variant_name\""),

        FormRow{"payment method with brands", kMethod, samples::cardMethod(), samples::writtenCardMethod()},
        FormRow{"payment method logo not Base64 is absent", kMethod,
                with(kMobileMoney, {{"image_payment_form", "***"}}),
                parsed(R"({"id": 4, "name": "MTN", "code": "mobile_money", "primary_payment_method_id": null,
                           "brand_ids": [], "is_primary": true, "image_payment_form": null,
                           "support_tokenization": false, "support_refund": "none",
                           "supported_country_ids": [], "supported_currency_ids": []})")},
        failingRow("payment method without countries", kMethod,
                   without(samples::cardMethod(), {"supported_country_ids"}), "\"supported_country_ids\""),
        failingRow("payment method brand not a map", kMethod,
                   with(samples::cardMethod(), {{"brand_ids", Json::array({31})}}), "payment method"),
        failingRow("payment method refund false", kMethod, with(samples::cardMethod(), {{"support_refund", false}}),
                   "\"support_refund\""),

        FormRow{"payment transaction", kTransaction, samples::paymentTransaction(),
                samples::writtenPaymentTransaction()},
        FormRow{"payment transaction with false for empty", kTransaction,
                with(samples::paymentTransaction(),
                     {{"payment_method_id", false}, {"is_post_processed", false}, {"create_date", nullptr}}),
                with(samples::writtenPaymentTransaction(),
                     {{"payment_method_id", nullptr}, {"is_post_processed", false}, {"create_date", nullptr}})},
        failingRow("payment transaction create date false", kTransaction,
                   with(samples::paymentTransaction(), {{"create_date", false}}), "\"create_date\""),
        failingRow("payment transaction state missing", kTransaction,
                   without(samples::paymentTransaction(), {"state"}), "\"state\""),

        // An integer total is a valid real: the server writes 100 for 100.0.
        FormRow{"order", kOrder, samples::order(), samples::writtenOrder()},
        FormRow{"order with false for empty", kOrder,
                with(samples::order(), {{"name", false}, {"state", false}, {"commitment_date", false},
                                        {"date_order", false}, {"note", false}, {"order_line", Json::array()},
                                        {"invoice_ids", Json::array()}, {"attachment_ids", Json::array()},
                                        {"has_preview", nullptr}}),
                with(samples::writtenOrder(), {{"name", ""}, {"state", ""}, {"commitment_date", nullptr},
                                               {"date_order", nullptr}, {"note", nullptr},
                                               {"order_line", Json::array()}, {"invoice_ids", Json::array()},
                                               {"attachment_ids", Json::array()}, {"has_preview", false}})},
        failingRow("order without shipping partner", kOrder, without(samples::order(), {"partner_shipping_id"}),
                   "\"partner_shipping_id\""),
        failingRow("order total as text", kOrder, with(samples::order(), {{"amount_total", "100"}}),
                   "\"amount_total\""),
        failingRow("order lines false", kOrder, with(samples::order(), {{"order_line", false}}), "\"order_line\""),
        failingRow("order invoice that is an id", kOrder, with(samples::order(), {{"invoice_ids", Json::array({7})}}),
                   "invoice"),
        failingRow("order preview flag as text", kOrder, with(samples::order(), {{"has_preview", "yes"}}),
                   "\"has_preview\""),
        failingRow("order line without product", formOf<OrderLineModel>(),
                   parsed(R"({"id": 101, "name": "Proofreading", "product_id": false, "price_unit": 0.02})"),
                   "\"product_id\"")),
    testName);

} // namespace
} // namespace velmora::test
