// Domains, orders and paging of the record call's search, on a small catalogue.

#include "record_engine_fixture.h"
#include "rpc_error.h"

namespace velmora::test {
namespace {

using standin::translatedText;

// The values are spread so that a wrong operator or sort direction changes the result: the prices
// are 0.02, 20, 150 and 5, and the sequences 1 to 4 follow the order of creation. Changing a
// product here means going through the expected lists of all the tests below.
class RecordSearchTest : public RecordEngineTest {
protected:
    RecordSearchTest()
    {
        proofreading_ = product("Proofreading", "Relecture", "service", "proofreading", 0.02, 1);
        points_ = product("Research points", "Points de recherche", "service", "research_points", 20.0, 2);
        analysis_ = product("Data analysis", "Analyse de données", "service", "data_analysis", 150.0, 3);
        // The one product with an empty service type. It shows how comparisons and sorting treat
        // empty values, so it must stay that way.
        binding_ = product("Binding", "Reliure", "consu", nullptr, 5.0, 4);
        // Proofreading gets two variants, the points one, and the analysis and the binding none.
        // Domains on product_variant_ids depend on this split.
        express_ = store_.create("product.product", {{"product_tmpl_id", proofreading_}, {"variant_name", "Express (48 hours)"}});
        store_.create("product.product", {{"product_tmpl_id", proofreading_}, {"variant_name", "Standard (5 days)"}});
        store_.create("product.product", {{"product_tmpl_id", points_}, {"variant_name", "Points package"}});

        const RecordId thesis = store_.create("research.template.category", {{"name", translatedText("Thesis", "Thèse")}});
        const RecordId article = store_.create("research.template.category", {{"name", translatedText("Article", "Article")}});
        masterThesis_ = store_.create("research.template",
                                      {{"name", "Master's thesis"}, {"category_id", thesis}, {"document_binary_content", "JVBERi0="}});
        journalArticle_ = store_.create("research.template",
                                        {{"name", "Journal article"}, {"category_id", article}, {"document_binary_content", "JVBERi0="}});
        // The poster has neither category nor document, so it is the record that paths through a
        // relation and tests for false have to tell apart.
        poster_ = store_.create("research.template", {{"name", "Poster"}, {"category_id", false}, {"document_binary_content", false}});
    }

    // A null service type is stored as false, the value that domains use for an empty field.
    RecordId product(const char* english, const char* french, const char* type, const char* serviceType, double price, int sequence)
    {
        return store_.create("product.template", {{"name", translatedText(english, french)},
                                                  {"type", type},
                                                  {"service_type", serviceType ? Json(serviceType) : Json(false)},
                                                  {"list_price", price},
                                                  {"sequence", sequence}});
    }

    // Sorting by sequence fixes the order of the result, so the lists can be compared as they are.
    // A null language leaves the choice to the caller's own.
    std::vector<RecordId> productsMatching(const Json& domain, const Json& lang = nullptr)
    {
        return idsOf(search(alice_, "product.template", domain, Json::object(), "sequence", 0, 0, lang));
    }

    RecordId proofreading_ = 0, points_ = 0, analysis_ = 0, binding_ = 0, express_ = 0;
    RecordId masterThesis_ = 0, journalArticle_ = 0, poster_ = 0;
};

TEST_F(RecordSearchTest, DomainOperatorsSelectTheRecordsTheServerWould)
{
    struct Case {
        Json domain;
        std::vector<RecordId> expected;
        Json lang = nullptr;
    };
    // Domains are in prefix form: "|" and "&" take the two terms after them, "!" takes one, and
    // terms side by side must all hold. So ["|", "!", A, B] means (not A) or B: with A as type =
    // service and B as sequence = 1, the binding passes by the first half and proofreading by the
    // second. "not in" on a list field also keeps products with no variants, and [1, "=", 1] and
    // [0, "=", 1] are constants that match everything or nothing.
    const std::vector<Case> cases = {
        {Json::array(), {proofreading_, points_, analysis_, binding_}},
        {{{"service_type", "=", "proofreading"}}, {proofreading_}},
        {{{"service_type", "!=", "proofreading"}}, {points_, analysis_, binding_}}, // an empty value differs too
        {{{"service_type", "=", false}}, {binding_}},
        {{{"service_type", "!=", false}}, {proofreading_, points_, analysis_}},
        {{{"list_price", ">", 10}}, {points_, analysis_}},
        {{{"list_price", ">=", 20}}, {points_, analysis_}},
        {{{"list_price", "<", 20}}, {proofreading_, binding_}},
        {{{"list_price", "<=", 20.0}}, {proofreading_, points_, binding_}},
        {{{"sequence", "in", {1, 3}}}, {proofreading_, analysis_}},
        {{{"sequence", "not in", {1, 3}}}, {points_, binding_}},
        {{{"service_type", "in", {"proofreading", false}}}, {proofreading_, binding_}},
        {{{"name", "ilike", "ANALYSIS"}}, {analysis_}},
        {{{"name", "ilike", "analyse"}}, {analysis_}, "fr_FR"},
        {{{"name", "ilike", "analyse"}}, {}},
        {{{"name", "not ilike", "re"}}, {analysis_, binding_}},
        {{{"name", "like", "Data"}}, {analysis_}},
        {{{"name", "like", "data"}}, {}},
        {{"|", {"service_type", "=", "proofreading"}, {"list_price", ">", 100}}, {proofreading_, analysis_}},
        {{"&", {"type", "=", "service"}, {"list_price", "<", 100}}, {proofreading_, points_}},
        {{"!", {"type", "=", "service"}}, {binding_}},
        {{{"type", "=", "service"}, {"list_price", "<", 100}}, {proofreading_, points_}},
        {{"|", "!", {"type", "=", "service"}, {"sequence", "=", 1}}, {proofreading_, binding_}},
        {{{"type", "=", "service"}, "|", {"sequence", "=", 1}, {"sequence", "=", 3}}, {proofreading_, analysis_}},
        {{{"product_variant_ids", "=", false}}, {analysis_, binding_}},
        {{{"product_variant_ids", "in", {express_}}}, {proofreading_}},
        {{{"product_variant_ids", "not in", {express_}}}, {points_, analysis_, binding_}},
        {{{"product_variant_ids.variant_name", "ilike", "express"}}, {proofreading_}},
        {{{1, "=", 1}}, {proofreading_, points_, analysis_, binding_}},
        {{{0, "=", 1}}, {}},
    };
    for (const auto& c : cases) {
        // The language belongs in the trace because the search for "analyse" appears twice with
        // the same domain and differs only there.
        SCOPED_TRACE(c.domain.dump() + " " + c.lang.dump());
        EXPECT_EQ(productsMatching(c.domain, c.lang), c.expected);
    }
}

TEST_F(RecordSearchTest, DottedPathsFollowRelationsInTheAskedLanguage)
{
    struct Case {
        Json domain;
        std::vector<RecordId> expected;
        Json lang = nullptr;
    };
    // The last part of the path is compared in the asked language, so "Thèse" matches with fr_FR
    // and finds nothing without it. An unequal test behaves differently through a relation: a
    // product with an empty service type passes "!=", but the poster, with no category to follow,
    // does not.
    const std::vector<Case> cases = {
        {{{"category_id.name", "=", "Thesis"}}, {masterThesis_}},
        {{{"category_id.name", "=", "Thèse"}}, {masterThesis_}, "fr_FR"},
        {{{"category_id.name", "=", "Thèse"}}, {}},
        {{{"category_id.name", "!=", "Thesis"}}, {journalArticle_}}, // no category: no related record to compare
        {{{"category_id", "=", false}}, {poster_}},
        {{{"document_binary_content", "!=", false}}, {masterThesis_, journalArticle_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.domain.dump());
        // Sorted by id, which is the order of creation: thesis, article, poster.
        EXPECT_EQ(idsOf(search(alice_, "research.template", c.domain, Json::object(), "id", 0, 0, c.lang)), c.expected);
    }
}

TEST_F(RecordSearchTest, MalformedDomainsAreRefused)
{
    // Among these are an unknown operator, an unknown field, "in" with a single text where a list
    // belongs, a path that goes on past a plain text field, and operators short of operands: "&"
    // with one term and "|" with none.
    const std::vector<Json> domains = {
        {{"name", "=", "x"}, {"a", 1}},
        Json({{"name", "x"}}),
        {{"name", "==", "x"}},
        {{"nope", "=", 1}},
        {"&", {"type", "=", "service"}},
        {"|"},
        {{"name", "in", "x"}},
        {{"name.x", "=", "y"}},
        {{"name", "="}},
        {"&&"},
    };
    for (const auto& domain : domains) {
        SCOPED_TRACE(domain.dump());
        // A bad domain must raise the error that callers are shown. An empty result would look
        // like a search that found nothing.
        EXPECT_THROW(productsMatching(domain), standin::RpcError);
    }
}

TEST_F(RecordSearchTest, OrdersSortByFieldsWithEmptyValuesAfterOthersGoingUp)
{
    struct Case {
        std::string order;
        std::vector<RecordId> expected;
        Json lang = nullptr;
    };
    // The binding has no service type, so it comes last going up and first going down, unless
    // "nulls first" is asked for. With "type asc, list_price desc", "consu" sorts before
    // "service", and the three services follow by price: 150, 20, 0.02. Names sort by the text of
    // the asked language, which is why the two "name asc" cases differ.
    const std::vector<Case> cases = {
        {"", {proofreading_, points_, analysis_, binding_}}, // the model's own order: sequence
        {"list_price desc", {analysis_, points_, binding_, proofreading_}},
        {"name asc", {binding_, analysis_, proofreading_, points_}},
        {"name asc", {analysis_, points_, proofreading_, binding_}, "fr_FR"},
        {"type asc, list_price desc", {binding_, analysis_, points_, proofreading_}},
        {"service_type", {analysis_, proofreading_, points_, binding_}},
        {"service_type DESC", {binding_, points_, proofreading_, analysis_}},
        {"service_type asc nulls first", {binding_, analysis_, proofreading_, points_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order + " " + c.lang.dump());
        EXPECT_EQ(idsOf(search(alice_, "product.template", Json::array(), Json::object(), c.order, 0, 0, c.lang)), c.expected);
    }
}

TEST_F(RecordSearchTest, OrdersThatAreMoreThanFieldNamesAreRefused)
{
    // An order may hold only known, sortable fields, each with an optional direction. The list
    // field product_variant_ids exists but has no single value to sort by, and a trailing comma
    // leaves an empty term.
    for (const char* order : {"list_price; DROP TABLE records", "nope desc", "name upward", "product_variant_ids",
                              "name asc,", "(select 1)"}) {
        SCOPED_TRACE(order);
        EXPECT_THROW(search(alice_, "product.template", Json::array(), Json::object(), order), standin::RpcError);
    }
}

TEST_F(RecordSearchTest, PagesCountEveryMatchingRecordAndLimitZeroMeansAll)
{
    struct Case {
        std::int64_t offset;
        std::int64_t limit;
        std::vector<RecordId> expected;
    };
    // Offset 3 with limit 2 reaches past the end and returns the one product left. A limit of 0
    // still respects the offset, so 2/0 skips two products and returns the remaining two.
    const std::vector<Case> cases = {
        {0, 2, {proofreading_, points_}},
        {1, 2, {points_, analysis_}},
        {3, 2, {binding_}},
        {10, 2, {}},
        {0, 0, {proofreading_, points_, analysis_, binding_}},
        {2, 0, {analysis_, binding_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.limit));
        const Json answer = search(alice_, "product.template", Json::array(), Json::object(), "sequence", c.offset, c.limit);
        // The length stays 4 on each page, even at offset 10 where no records come back, so a
        // client can work out the number of pages from any answer.
        EXPECT_EQ(answer.at("length"), 4);
        EXPECT_EQ(idsOf(answer), c.expected);
    }
    // Negative numbers are refused. They are not read as 0, which for the limit would mean all
    // records.
    EXPECT_THROW(search(alice_, "product.template", Json::array(), Json::object(), "", -1, 0), standin::RpcError);
    EXPECT_THROW(search(alice_, "product.template", Json::array(), Json::object(), "", 0, -5), standin::RpcError);
}

} // namespace
} // namespace velmora::test
