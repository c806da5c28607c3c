/*
 * Checks the field lists the client sends to say which fields it wants back for each kind of
 * record. A list is a map from field name to request: an empty object asks for the plain value,
 * and a "fields" entry inside asks for parts of a related record. The first test compares the
 * top-level names of all the lists in order; the later ones look at exact text, nested lists, the
 * filter on course contents and the independence of the returned maps. The comparisons of order
 * rely on Json keeping its keys as inserted.
 */
#include "core/common/specifications/auth_specifications.h"
#include "core/common/specifications/chat_specifications.h"
#include "core/common/specifications/library_specifications.h"
#include "core/common/specifications/payment_specifications.h"
#include "core/common/specifications/project_specifications.h"
#include "core/common/specifications/scholarship_specifications.h"
#include "core/common/specifications/service_specifications.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora {
namespace {

// Gives the top-level names in the order the map stores them. If Json sorted its keys, "name"
// before "code" in the country list would come out reversed and the comparisons below would fail.
std::vector<std::string> keysOf(const Json& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) {
        keys.push_back(key);
    }
    return keys;
}

using Keys = std::vector<std::string>;

TEST(Specifications, EachListAsksForItsFieldsInOrder)
{
    // Each row pairs a function with the names it must ask for, so a field added, dropped or moved
    // in a list has to be changed here as well.
    const struct {
        const char* name;
        std::function<Json()> list;
        Keys fields;
    } cases[] = {
        {"country", countrySpecification, {"name", "code", "phone_code"}},
        {"academicProgram", academicProgramSpecification, {"name", "slug"}},
        {"chatAgent", chatAgentSpecification, {"name", "slug", "sequence", "description"}},
        {"chatLLM", chatLLMSpecification, {"name", "technical_name", "active", "avatar", "sequence", "provider", "model_type"}},
        {"chatConfig", chatConfigSpecification,
         {"partner_id", "llm_id", "web_search_enabled", "report_type", "report_source", "report_tone",
          "report_citation_style", "language"}},
        {"chatUsage", chatUsageSpecification,
         {"id", "package_id", "purchased_points", "remaining_points", "transaction_ids"}},
        {"package", packageSpecifications,
         {"name", "slug", "rank", "feature_ids", "research_points", "actual_price", "offered_price", "discount_percent",
          "create_date"}},
        {"course", courseSpecifications,
         {"display_name", "description_short", "description_html", "tag_ids", "nbr_video", "nbr_document", "nbr_article",
          "total_views", "total_time", "rating_avg_stars", "image_1920", "slide_ids", "favorite_partner_ids",
          "viewed_partner_ids", "write_date"}},
        {"template", templateSpecifications,
         {"name", "total_download", "category_id", "image_1920", "document_type", "favorite_partner_ids", "write_date"}},
        {"templateCategory", templateCategorySpecifications, {"name", "write_date"}},
        {"guideLine", guideLineSpecifications, {"name", "image_1920", "write_date"}},
        {"paymentMethod", paymentMethodSpecifications,
         {"name", "primary_payment_method_id", "brand_ids", "is_primary", "image_payment_form", "code",
          "support_tokenization", "support_refund", "supported_country_ids", "supported_currency_ids"}},
        {"paymentTransaction", paymentTransactionSpecifications,
         {"reference", "payment_method_id", "amount", "state", "is_post_processed", "create_date"}},
        {"project", projectSpecification,
         {"name", "type", "description", "supervisor", "date_start", "date", "milestone_ids", "objective_ids",
          "question_ids"}},
        {"projectTask", projectTaskSpecification,
         {"name", "description", "date_deadline", "priority", "state", "is_closed", "child_ids"}},
        {"projectArticles", projectArticlesSpecification,
         {"title", "url", "full_text_url", "published_date", "authors", "abstract", "journal", "score", "quality_tier",
          "references", "keywords", "image_urls"}},
        {"scholarshipStudyField", scholarshipStudyFieldSpecification, {"name"}},
        {"product", productSpecifications,
         {"name", "description_sale", "description_ecommerce", "service_type", "list_price", "pricing_method",
          "dynamic_price", "image_1920", "sequence", "product_variant_ids"}},
        {"order", orderSpecification,
         {"name", "state", "commitment_date", "date_order", "note", "order_line", "amount_total", "invoice_ids",
          "partner_shipping_id", "attachment_ids", "has_preview"}},
    };
    for (const auto& c : cases) {
        // Called once per row, so the names and the requests are checked on the same map.
        const Json list = c.list();
        EXPECT_EQ(keysOf(list), c.fields) << c.name;
        for (const auto& [field, request] : list.items()) {
            // A bare value such as true or null in place of a request is caught here, for the top
            // level of every list.
            EXPECT_TRUE(request.is_object()) << c.name << "." << field;
        }
    }
}

TEST(Specifications, SmallListsAreSentExactly)
{
    EXPECT_EQ(countrySpecification().dump(), R"({"name":{},"code":{},"phone_code":{}})");
    // Subtasks are asked for with three fields of their own and no further child_ids, so the
    // request goes one level down and stops.
    EXPECT_EQ(projectTaskSpecification().dump(),
              R"({"name":{},"description":{},"date_deadline":{},"priority":{},"state":{},"is_closed":{},)"
              R"("child_ids":{"fields":{"name":{},"state":{},"is_closed":{}}}})");
    // Three levels deep: order, invoice, currency. The currency includes "position" here, which
    // the payment methods' currencies leave out.
    EXPECT_EQ(orderSpecification()["invoice_ids"].dump(),
              R"({"fields":{"name":{},"invoice_origin":{},"state":{},"date":{},"payment_state":{},"amount_total":{},)"
              R"("amount_residual":{},"currency_id":{"fields":{"name":{},"symbol":{},"position":{}}}}})");
}

TEST(Specifications, PaymentMethodsRepeatTheMethodGroupAtTheTopAndInBothRelations)
{
    // The seven fields a payment method shares with its primary method and its brands; with "name"
    // in front they form the expected list of both relations.
    const Keys group{"is_primary", "image_payment_form", "code", "support_tokenization", "support_refund",
                     "supported_country_ids", "supported_currency_ids"};
    Keys named{"name"};
    named.insert(named.end(), group.begin(), group.end());

    const Json methods = paymentMethodSpecifications();
    // The related methods carry neither primary_payment_method_id nor brand_ids, which keeps the
    // list from nesting without end.
    EXPECT_EQ(keysOf(methods["primary_payment_method_id"]["fields"]), named);
    EXPECT_EQ(keysOf(methods["brand_ids"]["fields"]), named);
    EXPECT_EQ(methods["supported_country_ids"].dump(), R"({"fields":{"name":{},"code":{},"phone_code":{}}})");
    // Reached through a brand, the group still brings its nested currency request along and not
    // just the field's name.
    EXPECT_EQ(methods["brand_ids"]["fields"]["supported_currency_ids"].dump(),
              R"({"fields":{"name":{},"symbol":{}}})");

    // Counting in the dumped text finds the field at any depth. The quotes belong to the search,
    // so a longer name containing the same words does not match.
    const std::string text = methods.dump();
    std::size_t count = 0;
    // Each search starts one character past the last hit, which moves on without missing a match.
    for (auto at = text.find("\"support_refund\""); at != std::string::npos; at = text.find("\"support_refund\"", at + 1)) {
        ++count;
    }
    // One at the top, one under the primary method and one under the brands; a fourth would mean
    // that the group is nested somewhere else too.
    EXPECT_EQ(count, 3u);
}

TEST(Specifications, ListsThatIncludeOthersCarryThemWhole)
{
    // The included list is compared with a fresh call of its own function, so a field added there
    // has to appear here without editing this test.
    EXPECT_EQ(paymentTransactionSpecifications()["payment_method_id"]["fields"], paymentMethodSpecifications());
    EXPECT_EQ(chatUsageSpecification()["package_id"]["fields"], packageSpecifications());
    EXPECT_EQ(chatConfigSpecification()["llm_id"]["fields"], chatLLMSpecification());
    // Order lines ask for three fields, and the product among them brings the complete product
    // list.
    const Json line = orderSpecification()["order_line"]["fields"];
    EXPECT_EQ(keysOf(line), (Keys{"name", "price_unit", "product_id"}));
    EXPECT_EQ(line["product_id"]["fields"], productSpecifications());
    // For these two relations the presence of a single field is checked, so their other fields can
    // change without failing here.
    EXPECT_TRUE(packageSpecifications()["feature_ids"]["fields"].contains("name"));
    EXPECT_TRUE(productSpecifications()["product_variant_ids"]["fields"].contains("variant_description"));
}

TEST(Specifications, CourseContentsAreOnlyPreviewsAndNoQuizzes)
{
    const Json contents = courseSpecifications()["slide_ids"];
    // The relation has a filter beside its fields, and the filter comes second in the request.
    EXPECT_EQ(keysOf(contents), (Keys{"fields", "domain"}));
    // Two conditions: the content is a preview, and its category is not "quiz". The exact text
    // also fixes their order.
    EXPECT_EQ(contents["domain"].dump(), R"([["is_preview","=",true],["slide_category","!=","quiz"]])");
    // The value has to be a JSON true and not a text or number that merely resembles it.
    EXPECT_TRUE(contents["domain"][0][2].is_boolean());
    // Inside the contents, tags and category are plain requests; the course's own tags are nested.
    EXPECT_EQ(contents["fields"]["tag_ids"], Json::object());
    // An empty object asks for the plain value, unlike the course's own tags below, which ask for
    // name and color.
    EXPECT_EQ(contents["fields"]["category_id"], Json::object());
    EXPECT_EQ(courseSpecifications()["tag_ids"].dump(), R"({"fields":{"display_name":{},"color":{}}})");
    // The size alone is pinned, so replacing one of the 18 fields with another passes while adding
    // or removing one does not.
    EXPECT_EQ(contents["fields"].size(), 18u);
}

TEST(Specifications, EveryCallGivesItsOwnMap)
{
    Json first = orderSpecification();
    const Json second = orderSpecification();
    EXPECT_EQ(first, second);
    // The change is made two levels down, inside the order lines, where a part shared between maps
    // would show.
    first["order_line"]["fields"].erase("product_id");
    // A third call after the change must still contain product_id, and second, taken before it,
    // serves as the untouched reference.
    EXPECT_EQ(orderSpecification(), second);
}

} // namespace
} // namespace velmora
