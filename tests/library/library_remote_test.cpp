// The library's server reads and its one save against the stand-in: what the client sends, the records it reads
// back, and pages the client cannot read.

#include "library_testbed.h"

#include "core/common/specifications/library_specifications.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

#include <cctype>

namespace velmora::test {
namespace {

// The demo's newest courses, and its three oldest: 28 in all, a page of 25 and one of 3.
const QStringList kCoursesNewestFirst = {"Basics of Research Methodology", "Academic Writing Essentials",
                                         "Statistics for Researchers",     "Research Ethics",
                                         "Literature Review Step by Step", "Presenting Your Research"};
// Listed newest first as well, so it can be compared directly with the second page. With 28
// courses and 25 to a page, offset 25 leaves exactly these three.
const QStringList kOldestCourses = {"Systematic Reviews", "Mixed Methods Research", "Preparing Your Viva"};

// Builds a new value on every call. The search test relies on this: it passes one copy to the read
// and afterwards compares it with a fresh one.
Json thesisOnly()
{
    return Json::array({Json::array({"category_id.name", "=", "Thesis"})});
}

class LibraryRemote : public LibraryTest {};

Json cameroonOnly()
{
    return Json::array({Json::array({"country_id.code", "=", "CM"})});
}

// Each read as the server receives it: model, method, domain, page offset, order and field list.
TEST_F(LibraryRemote, EachReadSendsItsSearch)
{
    // The canned empty page answers whatever is sent to this route, so the test depends on the
    // requests alone. Every read is awaited before the next one starts, which keeps the recorded
    // requests in the order of the table below.
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}, {"records", Json::array()}}));
    const Json recent = Json::array({Json::array({"write_date", ">", "2026-01-01"})});
    await(remote->getCourses(recent, 25, 2));
    const Json thesis = thesisOnly();
    await(remote->getTemplates(thesis, 25, 1));
    await(remote->getCourses(Json::array(), 0, 0));
    const Json cameroon = cameroonOnly();
    await(remote->getGuidelines(cameroon, 25, 3));
    await(remote->getTemplateCategories());
    ASSERT_EQ(received->size(), 5u);
    // Index i is the position in the order of sending. `at` throws when "params" is absent, so a
    // malformed request fails the test instead of comparing as null.
    const auto sent = [&](std::size_t i) { return Json::parse(received->at(i).body.toStdString()).at("params"); };

    // The offset is the page times the limit: page 2 of 25 gives 50, page 1 gives 25 and page 3
    // gives 75. A limit of 0 goes out unchanged. Templates and guidelines carry extra conditions
    // after the caller's own, which keep out records whose file fields are false; courses and
    // categories get none. Guidelines are also the one list ordered by name.
    const struct {
        const char* model;
        Json domain;
        int offset;
        int limit;
        const char* order;
        Json specification;
    } expected[] = {
        {"slide.channel", recent, 50, 25, "write_date desc", courseSpecifications()},
        {"research.template",
         Json::array({Json::array({"category_id.name", "=", "Thesis"}), Json::array({"document_binary_content", "!=", false}),
                      Json::array({"preview_doc_binary_content", "!=", false})}),
         25, 25, "write_date desc", templateSpecifications()},
        {"slide.channel", Json::array(), 0, 0, "write_date desc", courseSpecifications()},
        {"academic.institute",
         Json::array({Json::array({"country_id.code", "=", "CM"}), Json::array({"guideline_binary_content", "!=", false})}), 75,
         25, "name desc", guideLineSpecifications()},
        {"research.template.category", Json::array(), 0, 0, "write_date desc", templateCategorySpecifications()},
    };
    // The trace adds the row's index to a failure message; without it a mismatch would not tell
    // which of the five reads was wrong.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Json params = sent(i);
        EXPECT_EQ(params.at("model"), expected[i].model);
        EXPECT_EQ(params.at("method"), "web_search_read");
        EXPECT_EQ(params.at("args"), Json::array());
        const Json& kwargs = params.at("kwargs");
        EXPECT_EQ(kwargs.at("domain"), expected[i].domain);
        EXPECT_EQ(kwargs.at("offset"), expected[i].offset);
        EXPECT_EQ(kwargs.at("limit"), expected[i].limit);
        EXPECT_EQ(kwargs.at("order"), expected[i].order);
        EXPECT_EQ(kwargs.at("specification"), expected[i].specification);
    }
    // The reads extend the domain with their file conditions. Those must go into a copy, or a
    // caller that reuses its domain for the next page would add them again.
    EXPECT_EQ(thesis, thesisOnly()) << "the caller's domain stays as it was";
    EXPECT_EQ(cameroon, cameroonOnly()) << "the caller's domain stays as it was";
}

TEST_F(LibraryRemote, CoursesComeNewestFirstWithTheirPreviewContentsAndTags)
{
    const CourseResponse page = await(remote->getCourses(Json::array(), 25, 0));
    EXPECT_EQ(page.length, 28);
    ASSERT_EQ(page.courses.size(), 25u);
    // Comparing the first six names is enough to pin the order at the top of the page; the tail of
    // the list is checked by the second page's test.
    EXPECT_EQ(namesOf(page.courses).mid(0, 6), kCoursesNewestFirst);

    const Course& basics = page.courses.front();
    QStringList tags;
    for (const CourseTag& tag : basics.tags) {
        tags << tag.name;
        EXPECT_EQ(tag.color, "") << "the server's colour is not kept";
    }
    EXPECT_EQ(tags, QStringList({"Beginner", "Methods"})) << "in the server's order of tags, by name";
    EXPECT_EQ(basics.descriptionShort, "Plan a study from question to method.");
    EXPECT_TRUE(basics.descriptionHtml.startsWith("<p>"));
    EXPECT_GT(basics.totalTime, 0.0);
    // The picture is optional, so its presence is tested before its content. The && keeps an
    // absent picture from being dereferenced.
    EXPECT_TRUE(basics.image1920 && !basics.image1920->isEmpty());
    EXPECT_TRUE(QDateTime::fromString(basics.writeDate, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << basics.writeDate.toStdString();
    EXPECT_EQ(basics.favoritePartnerIds, std::vector<qint64>{});

    // Only the contents a visitor may preview, never a quiz, in the course's order.
    QStringList contents;
    // The checks inside the loop hold for whatever contents arrive, and would pass on an empty
    // list. The comparison of names after it is what proves that the contents came at all, and in
    // which order.
    for (const CourseContent& content : basics.contents) {
        contents << content.name;
        EXPECT_TRUE(content.isPreview);
        EXPECT_NE(content.slideCategory, "quiz");
        EXPECT_TRUE(content.tags.empty()) << "the contents' tags come as plain ids";
    }
    EXPECT_EQ(contents, QStringList({"Getting started", "What is research?", "Choosing a research question",
                                     "Designing the study", "Qualitative or quantitative?"}));
}

TEST_F(LibraryRemote, ACoursePageHoldsItsShareAndTheTotal)
{
    // Pages count from zero, so page 1 is the second one. The total stays 28 although this page
    // holds three courses, which lets a list know when it has reached the end.
    const CourseResponse second = await(remote->getCourses(Json::array(), 25, 1));
    EXPECT_EQ(second.length, 28) << "the length counts every matching course";
    EXPECT_EQ(namesOf(second.courses), kOldestCourses);
}

TEST_F(LibraryRemote, TemplatesWithoutTheirDocumentsAreNotListed)
{
    // The length is 7, the same as the number of names. Templates lacking a file are therefore
    // left out by the search itself and not dropped from the page afterwards, which would leave
    // the total too high.
    const TemplateResponse all = await(remote->getTemplates(Json::array(), 25, 0));
    EXPECT_EQ(namesOf(all.templates),
              QStringList({"Master's thesis", "Doctoral thesis", "Research proposal", "Grant application", "Journal article",
                           "Conference paper", "Thesis defence slides"}));
    EXPECT_EQ(all.length, 7);
    const Template& master = all.templates.front();
    // An assertion, not an expectation, because the next line dereferences the category and must
    // not run without one.
    ASSERT_TRUE(master.category);
    EXPECT_EQ(master.category->name, "Thesis");
    EXPECT_EQ(master.documentType, "word");
    EXPECT_EQ(master.totalDownload, 412);
    EXPECT_TRUE(master.image1920 && !master.image1920->isEmpty());

    // The caller's category condition and the added file conditions apply together, and the length
    // shrinks with them from 7 to 2.
    const TemplateResponse theses = await(remote->getTemplates(thesisOnly(), 25, 0));
    EXPECT_EQ(namesOf(theses.templates), QStringList({"Master's thesis", "Doctoral thesis"}));
    EXPECT_EQ(theses.length, 2);
}

TEST_F(LibraryRemote, ACountrysGuidelinesArePagedByNameAndOnlyThoseWithAFile)
{
    // The 27 institutes fall into 25 on page 0 and 2 on page 1. Both sizes are asserted before the
    // pages are used.
    const GuidelineResponse first = await(remote->getGuidelines(cameroonOnly(), 25, 0));
    const GuidelineResponse second = await(remote->getGuidelines(cameroonOnly(), 25, 1));
    EXPECT_EQ(first.length, 27) << "the institute without a guideline file is not listed";
    ASSERT_EQ(first.guidelines.size(), 25u);
    ASSERT_EQ(second.guidelines.size(), 2u);
    // The two pages are joined so that the order is also checked across the page break, and an
    // institute that should be missing is looked for in both.
    QStringList names = namesOf(first.guidelines) + namesOf(second.guidelines);
    EXPECT_FALSE(names.contains("Tiko School of Nursing"));
    EXPECT_FALSE(names.contains("University of Lakeshore")) << "another country's institute";
    QStringList descending = names;
    // Sorts a copy and compares it with the names as received. The comparison ignores case, since
    // a plain one would put every capital letter before the small ones and could disagree with the
    // server's order.
    std::sort(descending.begin(), descending.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) > 0; });
    EXPECT_EQ(names, descending) << "by name from Z to A, as the server compares names";
    EXPECT_TRUE(first.guidelines.front().image1920 && !first.guidelines.front().image1920->isEmpty());
}

TEST_F(LibraryRemote, EveryTemplateCategoryNewestFirst)
{
    // Gives one category a write date far past the others, so the first place in the answer is
    // certain. The remaining ones are compared as a set, without regard to order.
    records().write("research.template.category", {records().all("research.template.category").front().at("id").get<qint64>()},
                    {{"write_date", "2099-01-01 08:00:00"}});
    std::vector<TemplateCategory> categories = await(remote->getTemplateCategories());
    QStringList names;
    for (const TemplateCategory& category : categories) {
        names << category.name;
    }
    // The count is needed besides the set below: a set drops repeated names, so a category sent
    // twice would otherwise go unnoticed.
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.front(), "Thesis") << "the one written last comes first";
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), (QSet<QString>{"Thesis", "Proposal", "Article", "Presentation"}));
}

// A mark the person may set lands on the stand-in's course; anyone else's is refused.
TEST_F(LibraryRemote, MarkingACourseViewedLinksThePersonsOwnPartnerOnly)
{
    const qint64 course = records().all("slide.channel").front().at("id").get<qint64>();
    // The pair of 4 and a partner's id adds that partner to the course's list and leaves the
    // partners already there, so the check below looks for the id and does not compare the whole
    // list.
    const Json link = Json{{"viewed_partner_ids", Json::array({Json::array({4, partnerId})})}};
    EXPECT_EQ(await(remote->updateCourse(link, course)), course);
    const Json viewers = records().find("slide.channel", course)->at("viewed_partner_ids");
    EXPECT_NE(std::find(viewers.begin(), viewers.end(), Json(partnerId)), viewers.end());

    // Adding 1000 makes an id other than the signed-in person's partner, which is all the refusal
    // needs.
    const Json foreign = Json{{"viewed_partner_ids", Json::array({Json::array({4, partnerId + 1000})})}};
    EXPECT_EQ(failureOf(remote->updateCourse(foreign, course)).kind, FailureKind::AccessDenied);
    // Compared with the list as it stood after the permitted mark: the refused save must neither
    // add the foreign id nor undo the earlier link.
    EXPECT_EQ(records().find("slide.channel", course)->at("viewed_partner_ids"), viewers);
}

TEST_F(LibraryRemote, ASaveAnsweredWithNothingIsAFailure)
{
    // A well-formed reply whose result is an empty list. There is no saved id to return, so the
    // save may not count as done. The course id 1 plays no part, because the reply is canned.
    bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope(Json::array()));
    const Json link = Json{{"viewed_partner_ids", Json::array({Json::array({4, partnerId})})}};
    EXPECT_EQ(failureOf(remote->updateCourse(link, 1)).kind, FailureKind::UnreadableReply);
}

// A page the client cannot read, or a refusal: the read throws, with the failure's kind.
struct BadPage {
    // Also the source of the test's name, where spaces and punctuation are dropped. Two phrases
    // that differ in those alone would give the same name, which GoogleTest rejects.
    const char* what;
    standin::Json reply;
    FailureKind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadPage. Without it a failing case would be printed as raw bytes instead of its phrase.
void PrintTo(const BadPage& page, std::ostream* out)
{
    *out << page.what;
}

// Starts from a complete course record and replaces just the given fields, so a bad page differs
// from a complete one in a single place.
standin::Json course(standin::Json changes)
{
    standin::Json record = {{"id", 4},
                            {"display_name", "Field notes"},
                            {"description_short", false},
                            {"description_html", false},
                            {"tag_ids", standin::Json::array()},
                            {"nbr_video", 1},
                            {"nbr_document", 0},
                            {"nbr_article", 0},
                            {"total_views", 3},
                            {"total_time", 0.5},
                            {"rating_avg_stars", 4.0},
                            {"image_1920", false},
                            {"slide_ids", standin::Json::array()},
                            {"write_date", "2026-01-02 10:00:00"}};
    // `update` overwrites top-level keys and keeps a null as a value. The case with a null id
    // therefore sends "id": null; the key itself is still there.
    record.update(changes);
    return record;
}

standin::Json onePage(const standin::Json& record)
{
    return envelope({{"length", 1}, {"records", standin::Json::array({record})}});
}

class LibraryBadPage : public LibraryTest, public ::testing::WithParamInterface<BadPage> {};

// One reply serves all three reads, course-shaped records included, and each read must report the
// kind named in the case. A single bad record is enough: no shortened page comes back with that
// record left out.
TEST_P(LibraryBadPage, FailsTheWholeRead)
{
    bed.recordRoute(QStringLiteral("dataset/call_kw"), GetParam().reply);
    const Failure courses = failureOf(remote->getCourses(Json::array(), 25, 0));
    EXPECT_EQ(courses.kind, GetParam().kind) << describe(courses).toStdString();
    const Failure templates = failureOf(remote->getTemplates(Json::array(), 25, 0));
    EXPECT_EQ(templates.kind, GetParam().kind) << describe(templates).toStdString();
    const Failure guidelines = failureOf(remote->getGuidelines(Json::array(), 25, 0));
    EXPECT_EQ(guidelines.kind, GetParam().kind) << describe(guidelines).toStdString();
}

// Most cases are ordinary replies with something unreadable inside. The last is a complete error
// reply written out by hand, and its kind must be the refusal's own, not that of an unreadable
// page.
INSTANTIATE_TEST_SUITE_P(
    Library, LibraryBadPage,
    ::testing::Values(
        BadPage{"a total time sent as text", onePage(course({{"total_time", "half an hour"}})), FailureKind::UnreadableReply},
        BadPage{"a write date that is false", onePage(course({{"write_date", false}})), FailureKind::UnreadableReply},
        BadPage{"a record without its id", onePage(course({{"id", nullptr}})), FailureKind::UnreadableReply},
        BadPage{"a page without its length", envelope({{"records", standin::Json::array()}}), FailureKind::UnreadableReply},
        BadPage{"a page whose records are not a list", envelope({{"length", 1}, {"records", "many"}}),
                FailureKind::UnreadableReply},
        BadPage{"a page that is a list", envelope(standin::Json::array()), FailureKind::UnreadableReply},
        BadPage{"an error reply", {{"jsonrpc", "2.0"}, {"id", nullptr}, {"error", {{"code", 200}, {"data", {{"message", "Access Denied"}}}}}},
                FailureKind::AccessDenied}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so everything except
        // letters and digits is dropped: "a page that is a list" becomes "apagethatisalist".
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            // The cast matters because `isalnum` is undefined for negative values, which a plain
            // char may hold.
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

TEST_F(LibraryRemote, ADomainThatIsNoListIsRefusedBeforeAnythingIsSent)
{
    // The route would answer a request with a readable empty page. A domain that slipped through
    // would thus show up twice: the read would succeed and the request would be recorded.
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}, {"records", Json::array()}}));
    EXPECT_EQ(failureOf(remote->getCourses(Json{{"name", "Ethics"}}, 25, 0)).kind, FailureKind::Unexpected);
    EXPECT_EQ(failureOf(remote->getTemplates(Json("Thesis"), 25, 0)).kind, FailureKind::Unexpected);
    EXPECT_EQ(failureOf(remote->getGuidelines(Json{{"country", "CM"}}, 25, 0)).kind, FailureKind::Unexpected);
    EXPECT_TRUE(received->empty());
}

// The server reads nothing to a client without a session.
TEST(LibraryRemoteSignedOut, ReadsNothing)
{
    // Uses a testbed of its own instead of the LibraryTest fixture and never signs in. The data
    // source is declared after the testbed whose service it is given, so it is destroyed first.
    ResearchTestbed bed;
    LibraryRemoteDataSourceImpl remote(bed.service);
    EXPECT_EQ(failureOf(remote.getCourses(Json::array(), 25, 0)).kind, FailureKind::SessionExpired);
    EXPECT_EQ(failureOf(remote.getTemplates(Json::array(), 25, 0)).kind, FailureKind::SessionExpired);
    EXPECT_EQ(failureOf(remote.getGuidelines(Json::array(), 25, 0)).kind, FailureKind::SessionExpired);
    EXPECT_EQ(failureOf(remote.getTemplateCategories()).kind, FailureKind::SessionExpired);
    // The save needs a session just as the reads do, and reports the same kind, so a caller can
    // react to a lost session in one way.
    EXPECT_EQ(failureOf(remote.updateCourse(Json{{"viewed_partner_ids", Json::array()}}, 1)).kind, FailureKind::SessionExpired);
}

} // namespace
} // namespace velmora::test
