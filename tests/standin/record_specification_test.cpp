// How the record call shapes records for a field specification: plain values, nested records,
// nested domains, orders and limits, empty values and languages.

#include "record_engine_fixture.h"
#include "rpc_error.h"

namespace velmora::test {
namespace {

using standin::translatedText;

// One course with one tag and five slides. The slides differ in category, preview and sequence, so
// a nested domain, order or limit each picks a different subset.
class RecordSpecificationTest : public RecordEngineTest {
protected:
    RecordSpecificationTest()
    {
        ethics_ = store_.create("slide.channel.tag", {{"name", translatedText("Ethics", "Éthique")}, {"color", 3}});
        // The total time is given as the whole number 2 on purpose, since the first test checks
        // that it is answered as a real. Alice is the only partner among the favourites.
        course_ = store_.create("slide.channel", {{"name", translatedText("Research Ethics", "Éthique de la recherche")},
                                                  {"tag_ids", {ethics_}},
                                                  {"total_time", 2},
                                                  {"favorite_partner_ids", {alice_.partnerId}}});
        heading_ = slide("Getting started", nullptr, true, 1);
        video_ = slide("Informed consent", "video", true, 2);
        quiz_ = slide("Check yourself", "quiz", true, 3);
        // The only slide that is no preview, so a nested domain on is_preview must drop it.
        document_ = slide("Data protection", "document", false, 4);
        article_ = slide("Plagiarism", "article", true, 5);
    }

    // A null category makes a heading: is_category is set, but slide_category is still "document".
    // A domain that excludes quizzes therefore keeps the heading.
    RecordId slide(const char* name, const char* category, bool preview, int sequence)
    {
        return store_.create("slide.slide", {{"name", name},
                                             {"channel_id", course_},
                                             {"sequence", sequence},
                                             {"slide_category", category ? Json(category) : Json("document")},
                                             {"is_category", category == nullptr},
                                             {"is_preview", preview},
                                             {"is_published", true},
                                             {"completion_time", 0.5}});
    }

    // Finds the course by its id and returns that one record. RpcError from the search passes
    // through, which the test of malformed specifications needs.
    Json course(const Json& specification, const Json& lang = nullptr)
    {
        const Json answer = search(alice_, "slide.channel", {{"id", "=", course_}}, specification, "", 0, 0, lang);
        return answer.at("records").at(0);
    }

    RecordId ethics_ = 0, course_ = 0, heading_ = 0, video_ = 0, quiz_ = 0, document_ = 0, article_ = 0;
};

TEST_F(RecordSpecificationTest, AnswersIdFirstThenTheAskedFieldsWithNestedRecordsAndEmptyValuesAsFalse)
{
    // The nested domain keeps previews that are not quizzes: of the five slides, the document
    // falls out by the first term and the quiz by the second, leaving heading, video and article.
    // The video count is never stored by the fixture; its 1 matches the single slide in the
    // "video" category.
    const Json answer = course({{"display_name", Json::object()},
                                {"description_short", Json::object()},
                                {"tag_ids", {{"fields", {{"display_name", Json::object()}, {"color", Json::object()}}}}},
                                {"nbr_video", Json::object()},
                                {"total_time", Json::object()},
                                {"image_1920", Json::object()},
                                {"slide_ids",
                                 {{"fields", {{"name", Json::object()}, {"tag_ids", Json::object()}, {"category_id", Json::object()}}},
                                  {"domain", {{"is_preview", "=", true}, {"slide_category", "!=", "quiz"}}}}},
                                {"favorite_partner_ids", Json::object()}});
    // Empty values depend on the kind of field: false for a text, an image or a single link, but
    // an empty array for a list. The id is there without being asked for, in nested records too,
    // and a list field asked for without "fields" gives bare ids.
    const Json expected = {
        {"id", course_},
        {"display_name", "Research Ethics"},
        {"description_short", false},
        {"tag_ids", {{{"id", ethics_}, {"display_name", "Ethics"}, {"color", 3}}}},
        {"nbr_video", 1},
        {"total_time", 2.0},
        {"image_1920", false},
        {"slide_ids",
         {{{"id", heading_}, {"name", "Getting started"}, {"tag_ids", Json::array()}, {"category_id", false}},
          {{"id", video_}, {"name", "Informed consent"}, {"tag_ids", Json::array()}, {"category_id", false}},
          {{"id", article_}, {"name", "Plagiarism"}, {"tag_ids", Json::array()}, {"category_id", false}}}},
        {"favorite_partner_ids", {alice_.partnerId}},
    };
    // Json treats 2 and 2.0 as equal, so this comparison can't tell a whole number from a real.
    // The written text has to be searched as well.
    EXPECT_EQ(answer, expected);
    // The wire keeps the real: a client that reads "total_time" as a real must not get 2.
    EXPECT_NE(answer.dump().find("\"total_time\":2.0"), std::string::npos);
}

TEST_F(RecordSpecificationTest, AManyToOneIsItsIdOrTheNestedRecord)
{
    // The limit of 1 keeps the heading, which is first by sequence and by id.
    const Json content = search(alice_, "slide.channel", {{"id", "=", course_}},
                                {{"slide_ids", {{"fields", {{"channel_id", Json::object()}}}, {"limit", 1}}}})
                             .at("records")
                             .at(0)
                             .at("slide_ids")
                             .at(0);
    // An empty specification for the link gives the bare id. With "fields", as for the templates
    // below, the same kind of link becomes a record.
    EXPECT_EQ(content, Json({{"id", heading_}, {"channel_id", course_}}));

    const RecordId category = store_.create("research.template.category", {{"name", "Thesis"}});
    store_.create("research.template", {{"name", "Master's thesis"}, {"category_id", category}});
    // Has no category, so the nested form must answer false and not a record with empty fields.
    store_.create("research.template", {{"name", "Notes"}});
    const Json templates = search(alice_, "research.template", Json::array(),
                                  {{"category_id", {{"fields", {{"name", Json::object()}}}}}}, "id asc");
    EXPECT_EQ(templates.at("records").at(0).at("category_id"), Json({{"id", category}, {"name", "Thesis"}}));
    EXPECT_EQ(templates.at("records").at(1).at("category_id"), false);
}

TEST_F(RecordSpecificationTest, NestedListsTakeTheirOwnOrderAndLimit)
{
    // The order applies before the limit: sequences 5 and 4 come back, where cutting first would
    // have left the heading and the video. The document also shows that no preview filter applies
    // unless a domain asks for it.
    const Json answer = course({{"slide_ids", {{"fields", {{"name", Json::object()}}}, {"order", "sequence desc"}, {"limit", 2}}}});
    EXPECT_EQ(answer.at("slide_ids"),
              Json({{{"id", article_}, {"name", "Plagiarism"}}, {{"id", document_}, {"name", "Data protection"}}}));
}

TEST_F(RecordSpecificationTest, TranslatedTextsFollowTheContextLanguage)
{
    // Asks for a text at both levels, to show that the language also reaches the nested records.
    const Json specification = {{"display_name", Json::object()}, {"tag_ids", {{"fields", {{"display_name", Json::object()}}}}}};
    struct Case {
        Json lang;
        const char* course;
        const char* tag;
    };
    const std::vector<Case> cases = {
        {"fr_FR", "Éthique de la recherche", "Éthique"},
        {"en_US", "Research Ethics", "Ethics"},
        {"en_GB", "Research Ethics", "Ethics"}, // same language, another country
        {"fr_CA", "Éthique de la recherche", "Éthique"},
        {"de_DE", "Research Ethics", "Ethics"}, // no German text: English
        {nullptr, "Research Ethics", "Ethics"}, // no language: the caller's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang.dump());
        const Json answer = course(specification, c.lang);
        EXPECT_EQ(answer.at("display_name"), c.course);
        EXPECT_EQ(answer.at("tag_ids").at(0).at("display_name"), c.tag);
    }
    // A copy, so the fixture's own caller keeps its language. The search passes no context
    // language, which leaves the caller's to decide.
    standin::Caller french = alice_;
    french.lang = "fr_FR";
    EXPECT_EQ(search(french, "slide.channel", Json::array(), specification).at("records").at(0).at("display_name"),
              "Éthique de la recherche");
}

TEST_F(RecordSpecificationTest, MalformedSpecificationsAreRefused)
{
    // A field takes an empty object or, if it is a relation, options that include "fields"; a
    // domain alone is not enough. Unknown options, a limit that is no number, and nested orders or
    // domains that would fail in a search of their own are refused too.
    const std::vector<Json> specifications = {
        Json::array(),
        {{"nope", Json::object()}},
        {{"display_name", true}},
        {{"total_time", {{"fields", Json::object()}}}},
        {{"slide_ids", {{"fields", {{"nope", Json::object()}}}}}},
        {{"slide_ids", {{"domain", Json::array()}}}},
        {{"slide_ids", {{"fields", Json::object()}, {"limit", "ten"}}}},
        {{"slide_ids", {{"fields", Json::object()}, {"order", "sequence; DROP"}}}},
        {{"slide_ids", {{"fields", Json::object()}, {"domain", {{"nope", "=", 1}}}}}},
        {{"slide_ids", {{"fields", Json::object()}, {"group_by", "x"}}}},
    };
    for (const auto& specification : specifications) {
        SCOPED_TRACE(specification.dump());
        // Only RpcError passes. If the course were not found, at() would throw another type and
        // the test would fail.
        EXPECT_THROW(course(specification), standin::RpcError);
    }
}

} // namespace
} // namespace velmora::test
