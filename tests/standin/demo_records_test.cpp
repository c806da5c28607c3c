// The demo data answers every search of the application, in English and in French, with every
// field of its list and the value kinds the client's readers insist on.

#include "client_field_lists.h"
#include "record_engine_fixture.h"
#include "records/configurations.h"
#include "records/demo/demo_records.h"

namespace velmora::test {
namespace {

// Every asked field is present; nested records carry their id and their own asked fields.
void expectShape(const Json& record, const Json& specification, const std::string& where)
{
    // An ASSERT leaves only this function, so after a bad nested record the caller goes on to the
    // next one and reports that too. where grows with each level, for instance
    // research.package.feature_ids, and names the path in the failure.
    ASSERT_TRUE(record.is_object()) << where;
    EXPECT_TRUE(record.at("id").is_number_integer()) << where;
    for (const auto& [field, options] : specification.items()) {
        ASSERT_TRUE(record.contains(field)) << where << "." << field;
        // No nested fields were asked for, so being present is enough; the kind of value is left
        // to the other test.
        if (!options.contains("fields")) {
            continue;
        }
        const Json& value = record.at(field);
        // A to-many relation is checked record by record, and an empty list passes.
        if (value.is_array()) {
            for (const auto& related : value) {
                expectShape(related, options.at("fields"), where + "." + field);
            }
        } else if (value != false) {
            // false stands for an empty relation and is accepted. Any other value, null included,
            // goes into the recursion and fails there unless it is an object.
            expectShape(value, options.at("fields"), where + "." + field);
        }
    }
}

// The constructor fills the base fixture's store with the shared catalogue and then with the
// records of alice_ and bob_, so their partner ids must already be set once the base is
// constructed. GoogleTest builds a new fixture for each test, and so each one starts from its own
// seeding.
class DemoRecordsTest : public RecordEngineTest {
protected:
    DemoRecordsTest()
    {
        standin::seedDemoCatalogue(store_);
        standin::seedDemoPartnerRecords(store_, {alice_.partnerId, bob_.partnerId});
    }

    Json run(const standin::Caller& caller, const client::Search& query, const char* lang)
    {
        return search(caller, query.model, query.domain, query.specification, query.order, 0, query.limit, lang);
    }

    // Runs the first listed search on the model as alice_ and returns its first record; which
    // record that is depends on the search's order. An empty answer makes at(0) throw. A model
    // that no search uses gives null, on which the caller's at() throws, so both end as a failed
    // test rather than a silent pass.
    Json first(const char* model, const char* lang = "en_US")
    {
        for (const auto& query : client::searches(alice_.partnerId)) {
            if (query.model == model) {
                return run(alice_, query, lang).at("records").at(0);
            }
        }
        return nullptr;
    }
};

TEST_F(DemoRecordsTest, EverySearchOfTheApplicationFindsCompleteRecordsInBothLanguages)
{
    for (const char* lang : {"en_US", "fr_FR"}) {
        for (const auto& query : client::searches(alice_.partnerId)) {
            SCOPED_TRACE(query.model + " " + lang);
            const Json answer = run(alice_, query, lang);
            EXPECT_GT(answer.at("length").get<int>(), 0);
            // length counts all matches and records holds the page. With a limit of 25 and 40
            // matches at most 25 records may come; a limit of 0 means no limit, so the bound is
            // length itself.
            EXPECT_LE(answer.at("records").size(), query.limit == 0 ? answer.at("length").get<size_t>() : size_t(query.limit));
            for (const auto& record : answer.at("records")) {
                expectShape(record, query.specification, query.model);
            }
        }
    }
}

TEST_F(DemoRecordsTest, ValuesHaveTheKindsTheClientReads)
{
    const Json country = first("res.country");
    EXPECT_TRUE(country.at("phone_code").is_number_integer());

    const Json course = first("slide.channel");
    // is_number_float() tells 12.0 from 12, so a whole number seeded as an integer fails here even
    // though it compares equal.
    EXPECT_TRUE(course.at("total_time").is_number_float());
    EXPECT_TRUE(course.at("rating_avg_stars").is_number_float());
    EXPECT_TRUE(course.at("image_1920").is_string());
    EXPECT_TRUE(course.at("write_date").is_string());
    ASSERT_FALSE(course.at("slide_ids").empty());
    for (const auto& content : course.at("slide_ids")) {
        EXPECT_TRUE(content.at("completion_time").is_number_float());
        EXPECT_EQ(content.at("is_preview"), true);
        EXPECT_NE(content.at("slide_category"), "quiz");
        EXPECT_TRUE(content.at("write_date").is_string());
    }

    const Json config = first("research.copilot.config");
    EXPECT_EQ(config.at("partner_id"), alice_.partnerId);
    EXPECT_TRUE(config.at("llm_id").is_object());
    for (const char* text : {"report_type", "report_source", "report_tone", "report_citation_style", "language"}) {
        EXPECT_TRUE(config.at(text).is_string()) << text;
    }

    const Json usage = first("research.subscription");
    EXPECT_TRUE(usage.at("remaining_points").is_number_float());
    EXPECT_EQ(usage.at("package_id").at("slug"), "pro");
    EXPECT_GE(usage.at("transaction_ids").size(), 2u);

    const Json order = first("sale.order");
    EXPECT_TRUE(order.at("amount_total").is_number_float());
    EXPECT_EQ(order.at("partner_shipping_id").at("id"), alice_.partnerId);
    for (const auto& line : order.at("order_line")) {
        EXPECT_TRUE(line.at("price_unit").is_number_float());
        EXPECT_TRUE(line.at("product_id").is_object());
    }

    const Json payment = first("payment.transaction");
    EXPECT_TRUE(payment.at("amount").is_number_float());
    EXPECT_TRUE(payment.at("payment_method_id").at("supported_country_ids").is_array());

    const Json method = first("payment.method");
    EXPECT_EQ(method.at("is_primary"), true);

    const Json project = first("project.project");
    // The count is asserted first because at(0) below needs a milestone. That later check also
    // depends on the milestones' order: the first is the one with two completed tasks.
    ASSERT_EQ(project.at("milestone_ids").size(), 3u);
    for (const auto& milestone : project.at("milestone_ids")) {
        for (const char* text : {"deadline", "start_date", "end_date"}) {
            EXPECT_TRUE(milestone.at(text).is_string()) << text;
        }
        EXPECT_TRUE(milestone.at("ongoing_task_count").is_number_integer());
    }
    EXPECT_EQ(project.at("milestone_ids").at(0).at("completed_task_count"), 2);

    const Json article = first("project.article");
    for (const char* text : {"title", "abstract", "authors", "journal", "quality_tier"}) {
        EXPECT_TRUE(article.at(text).is_string()) << text;
    }

    // Searched directly, because first() would give one package and the kinds must hold for each
    // of them.
    const Json packages = search(alice_, "research.package", Json::array(), client::packages(), "rank asc");
    for (const auto& package : packages.at("records")) {
        EXPECT_TRUE(package.at("offered_price").is_number_float());
        EXPECT_TRUE(package.at("research_points").is_number_float());
    }
}

// The demo person's country has more institutes than a page of 25 holds, and one without a file.
TEST_F(DemoRecordsTest, TheDemoCountryHasPagesOfGuidelines)
{
    // 0 means not found, and the assertion after the loop stops the test before 0 could be
    // compared with the institutes' country ids.
    std::int64_t cameroon = 0;
    for (const Json& country : store_.all("res.country")) {
        if (country.at("code") == "CM") {
            cameroon = country.at("id").get<std::int64_t>();
        }
    }
    ASSERT_NE(cameroon, 0);
    int withGuideline = 0;
    int withoutGuideline = 0;
    for (const Json& institute : store_.all("academic.institute")) {
        if (institute.at("country_id") == cameroon) {
            (institute.at("guideline_binary_content").is_string() ? withGuideline : withoutGuideline) += 1;
        }
    }
    // 26 is the smallest count that passes: one full page of 25 and one institute on the next.
    EXPECT_GT(withGuideline, 25);
    EXPECT_EQ(withoutGuideline, 1);
}

TEST_F(DemoRecordsTest, ShownTextsAreTranslated)
{
    EXPECT_EQ(first("slide.channel", "en_US").at("display_name"), "Basics of Research Methodology");
    EXPECT_EQ(first("slide.channel", "fr_FR").at("display_name"), "Les bases de la méthodologie de recherche");
    const auto countryNamed = [&](const char* code, const char* lang) {
        // The domain is a list holding one condition of three parts. at(0) throws when the code
        // matches no country, so a missing country ends the test.
        return search(alice_, "res.country", {{"code", "=", code}}, client::countries(), "", 0, 0, lang).at("records").at(0).at("name");
    };
    EXPECT_EQ(countryNamed("DE", "en_US"), "Germany");
    EXPECT_EQ(countryNamed("DE", "fr_FR"), "Allemagne");
    EXPECT_EQ(first("research.agent_type", "fr_FR").at("name"), "Discussion");
    // A name inside a nested record is translated as well, not only those at the top level.
    EXPECT_EQ(first("research.package", "fr_FR").at("feature_ids").at(0).at("name"), "Discussion illimitée avec l'assistant");
}

TEST_F(DemoRecordsTest, TheSecondUserHasTheFreePlanOnly)
{
    for (const auto& query : client::searches(bob_.partnerId)) {
        if (query.model == "research.subscription") {
            const Json answer = run(bob_, query, "en_US");
            ASSERT_EQ(answer.at("length"), 1);
            EXPECT_EQ(answer.at("records").at(0).at("package_id").at("slug"), "free");
        } else if (query.model == "sale.order" || query.model == "project.project" || query.model == "payment.transaction") {
            EXPECT_EQ(run(bob_, query, "en_US").at("length"), 0) << query.model;
        }
    }
}

TEST_F(DemoRecordsTest, SeedingAgainOnTheSameDataChangesNothing)
{
    // Counts per model in a fixed order, so the two vectors compare model by model and rows added
    // by a second seeding raise a count. Field values are not compared.
    const auto counts = [&] {
        std::vector<size_t> sizes;
        for (const char* model : {"res.country", "slide.channel", "slide.slide", "research.subscription", "sale.order", "project.task"}) {
            sizes.push_back(store_.all(model).size());
        }
        return sizes;
    };
    const auto before = counts();
    standin::seedDemoCatalogue(store_);
    standin::seedDemoPartnerRecords(store_, {alice_.partnerId, bob_.partnerId});
    EXPECT_EQ(counts(), before);
}

TEST_F(DemoRecordsTest, ConfigurationsTellTheCallersPlanPointsAndProjects)
{
    // Returns the value of the first entry with the key, or null when there is none. null equals
    // none of the values expected below, not even false, so a missing key fails the check.
    const auto valueOf = [](const Json& entries, const std::string& key) {
        for (const auto& entry : entries) {
            if (entry.at("key") == key) {
                return entry.at("value");
            }
        }
        return Json();
    };
    const Json alice = standin::configurationsFor(store_, alice_);
    EXPECT_EQ(valueOf(alice, "package"), "pro");
    EXPECT_EQ(valueOf(alice, "research.points"), 640.0);
    EXPECT_EQ(valueOf(alice, "project"), Json({{"count", 1}}));
    EXPECT_EQ(valueOf(alice, "sale.full_payment_discount"), 10);
    for (const auto& entry : alice) {
        EXPECT_TRUE(entry.at("id").is_number_integer());
    }

    const Json bob = standin::configurationsFor(store_, bob_);
    EXPECT_EQ(valueOf(bob, "package"), "free");
    EXPECT_EQ(valueOf(bob, "research.points"), 50.0);
    EXPECT_EQ(valueOf(bob, "project"), Json({{"count", 0}}));

    // No records were seeded for partner 9999; the package entry is still there and holds false.
    standin::Caller stranger;
    stranger.partnerId = 9999;
    EXPECT_EQ(valueOf(standin::configurationsFor(store_, stranger), "package"), false);
}

} // namespace
} // namespace velmora::test
