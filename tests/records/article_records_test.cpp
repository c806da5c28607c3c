/*
 * Sends chat sources, papers, keywords and references through reading and writing as JSON, then
 * checks what the records do without JSON. The suites are tables of an input with either the form
 * written back or text from the expected failure. Most paper rows start from a complete sample and
 * change or remove a few keys, so a row shows just what it is about. The tests after the tables
 * call the address filters, the converting copy and the placeholder paper directly.
 */
#include "chat_samples.h"
#include "form_rows.h"

#include "core/common/models/article_model.h"
#include "core/common/models/chat_source_model.h"
#include "core/common/models/keyword_model.h"
#include "core/common/models/reference_model.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The forms are shared constants that the tables below copy into their rows. They stand above the
// suites because names at namespace scope must be declared before use.
const auto kSource = formOf<ChatSourceModel>();
const auto kArticle = formOf<ArticleModel>();
const auto kKeyword = formOf<KeywordModel>();
const auto kReference = formOf<ReferenceModel>();

// A missing key and a null one end alike: id 0, empty texts and an empty list, all written out
// rather than left out. False isn't taken for empty here, so a false title or id fails. One wrong
// element fails the whole record: the number 1 after a valid address isn't skipped.
INSTANTIATE_TEST_SUITE_P(
    ChatSource, FormRows,
    ::testing::Values(
        FormRow{"server source", kSource, samples::source(), samples::source()},
        FormRow{"nulls for defaults", kSource,
                Json{{"id", nullptr}, {"title", nullptr}, {"url", nullptr}, {"image_urls", nullptr}},
                Json{{"id", 0}, {"title", ""}, {"url", ""}, {"image_urls", Json::array()}}},
        FormRow{"empty map", kSource, Json::object(),
                Json{{"id", 0}, {"title", ""}, {"url", ""}, {"image_urls", Json::array()}}},
        failingRow("false title", kSource, with(samples::source(), {{"title", false}}), "\"title\""),
        failingRow("false id", kSource, with(samples::source(), {{"id", false}}), "\"id\""),
        failingRow("image address that is a number", kSource,
                   with(samples::source(), {{"image_urls", Json::array({"https://example.org/a.jpg", 1})}}),
                   "list element")),
    testName);

// An absent keyword is accepted and written as an explicit null, but a value of the wrong type is
// refused: 3 doesn't turn into the text "3", and a false citation isn't read as empty.
INSTANTIATE_TEST_SUITE_P(
    ArticleParts, FormRows,
    ::testing::Values(FormRow{"keyword", kKeyword, Json{{"keyword", "ethics"}}, Json{{"keyword", "ethics"}}},
                      FormRow{"empty keyword", kKeyword, Json::object(), Json{{"keyword", nullptr}}},
                      failingRow("number keyword", kKeyword, Json{{"keyword", 3}}, "\"keyword\""),
                      FormRow{"reference", kReference, Json{{"citation", "Doe (2020)."}},
                              Json{{"citation", "Doe (2020)."}}},
                      failingRow("false reference", kReference, Json{{"citation", false}},
                                 "\"citation\"")),
    testName);

// What stands in for an empty value depends on the key. False gives "N/A" for authors, date and
// journal, null for the two addresses, references and keywords, and an empty list for pictures.
// Null leaves the id null, unlike a source's, which becomes 0, and turns points into 0.0 and state
// into "". False for state still fails, though null passes. Only the title must be there. Points
// may be an integer, 10 being written as 10.0, but not the text "2.5". Errors inside a list
// surface too: a bad keyword fails its paper.
INSTANTIATE_TEST_SUITE_P(
    Article, FormRows,
    ::testing::Values(
        FormRow{"server paper", kArticle, samples::article(), samples::article()},
        FormRow{"false for empty", kArticle,
                with(samples::article(), {{"authors", false}, {"published_date", false}, {"journal", false},
                                          {"url", false}, {"full_text_url", false}}),
                with(samples::article(), {{"authors", "N/A"}, {"published_date", "N/A"}, {"journal", "N/A"},
                                          {"url", nullptr}, {"full_text_url", nullptr}})},
        // A paper filed without references, keywords or pictures: the server's false for an empty list.
        FormRow{"false for empty lists", kArticle,
                with(samples::article(), {{"references", false}, {"keywords", false}, {"image_urls", false}}),
                with(samples::article(), {{"references", nullptr}, {"keywords", nullptr}, {"image_urls", Json::array()}})},
        FormRow{"null for defaults", kArticle,
                with(samples::article(), {{"id", nullptr}, {"abstract", nullptr}, {"references", nullptr},
                                          {"keywords", nullptr}, {"points_required", nullptr},
                                          {"state", nullptr}, {"quality_tier", nullptr}, {"image_urls", nullptr}}),
                with(samples::article(), {{"id", nullptr}, {"abstract", nullptr}, {"references", nullptr},
                                          {"keywords", nullptr}, {"points_required", 0.0}, {"state", ""},
                                          {"quality_tier", ""}, {"image_urls", Json::array()}})},
        FormRow{"title only", kArticle, Json{{"title", "Sea walls"}},
                Json::parse(R"({"id": null, "title": "Sea walls", "abstract": null, "authors": "N/A",
                                "published_date": "N/A", "journal": "N/A", "url": null, "full_text_url": null,
                                "references": null, "keywords": null, "points_required": 0.0, "state": "",
                                "quality_tier": "", "image_urls": []})")},
        FormRow{"integer points", kArticle, with(samples::article(), {{"points_required", 10}}),
                with(samples::article(), {{"points_required", 10.0}})},
        failingRow("no title", kArticle, without(samples::article(), {"title"}), "\"title\""),
        failingRow("text id", kArticle, with(samples::article(), {{"id", "5012"}}), "\"id\""),
        failingRow("references as a map", kArticle, with(samples::article(), {{"references", Json::object()}}),
                   "\"references\""),
        failingRow("reference that is text", kArticle,
                   with(samples::article(), {{"references", Json::array({"Doe (2020)."})}}),
                   "reference"),
        failingRow("keyword that is a number", kArticle,
                   with(samples::article(), {{"keywords", Json::array({Json{{"keyword", 3}}})}}),
                   "\"keyword\""),
        failingRow("false state", kArticle, with(samples::article(), {{"state", false}}), "\"state\""),
        failingRow("text points", kArticle, with(samples::article(), {{"points_required", "2.5"}}),
                   "\"points_required\"")),
    testName);

TEST(ImageAddresses, SourcesKeepJpegOnlyAndPapersAlsoPng)
{
    // One list for both filters: an upper-case ending, a PNG, the longer JPEG ending, a GIF, and a
    // JPEG name followed by a query.
    const QStringList urls{QStringLiteral("https://example.org/a.JPG"), QStringLiteral("https://example.org/b.png"),
                           QStringLiteral("https://example.org/c.jpeg"), QStringLiteral("https://example.org/d.gif"),
                           QStringLiteral("https://example.org/e.jpg?size=2")};
    // The upper-case ending passes, so case doesn't count, and the kept addresses stay in their
    // order. The query after ".jpg" is enough to drop the last one.
    EXPECT_EQ(ChatSource{.imageUrls = urls}.getValidImageUrls(),
              QStringList({QStringLiteral("https://example.org/a.JPG"), QStringLiteral("https://example.org/c.jpeg")}));
    // The same list differs by b.png alone; the GIF and the address with a query are dropped here
    // too.
    EXPECT_EQ(Article{.imageUrls = urls}.getValidImageUrls(),
              QStringList({QStringLiteral("https://example.org/a.JPG"), QStringLiteral("https://example.org/b.png"),
                           QStringLiteral("https://example.org/c.jpeg")}));
}

TEST(ArticleRecord, ConvertingCopyGivesMissingTextsAsEmptyButKeepsTheAddress)
{
    // With just a title set, every other text is missing, which shows what the copy fills in.
    const Article bare{.title = QStringLiteral("Sea walls")};
    const Article copy = ArticleModel::fromArticle(bare);
    // Empty text, not the "N/A" that a paper read from JSON without authors is written with.
    // QString treats null and empty as equal, so these checks don't tell those two apart.
    EXPECT_EQ(copy.authors, QString());
    EXPECT_EQ(copy.publishedDate, QString());
    EXPECT_EQ(copy.journal, QString());
    EXPECT_EQ(copy.fullTextUrl, QString());
    // The address stays unset rather than becoming empty text, so having no address remains
    // distinguishable.
    EXPECT_EQ(copy.url, std::nullopt);

    const Article read = ArticleModel::fromJson(samples::article());
    // With the sample's texts already filled in, the copy has nothing to replace and must equal
    // its source.
    EXPECT_EQ(ArticleModel::fromArticle(read), read);
}

TEST(ArticleRecord, SkeletonIsALockedSamplePaper)
{
    const Article skeleton = Article::skeleton();
    // The id is set to 0, which differs from the null id a paper may also have.
    EXPECT_EQ(skeleton.id, 0);
    EXPECT_EQ(skeleton.title, QStringLiteral("Artificial Intelligence in Healthcare: Opportunities and Challenges"));
    EXPECT_EQ(skeleton.publishedDate, QStringLiteral("2025-04-01"));
    EXPECT_EQ(skeleton.journal, QStringLiteral("Journal of Medical AI"));
    // An assertion that stops the test, because the next line dereferences the optional list; the
    // keywords below are guarded the same way.
    ASSERT_TRUE(skeleton.references);
    EXPECT_EQ(skeleton.references->size(), 2u);
    ASSERT_TRUE(skeleton.keywords);
    EXPECT_EQ(skeleton.keywords->size(), 3u);
    EXPECT_EQ(skeleton.keywords->at(1).keyword, QStringLiteral("Healthcare"));
    EXPECT_EQ(skeleton.pointsRequired, 10.0);
    EXPECT_EQ(skeleton.state, QStringLiteral("locked"));
    EXPECT_EQ(skeleton.qualityTier, QStringLiteral("basic"));
    EXPECT_TRUE(skeleton.imageUrls.isEmpty());
    // It is an ordinary paper: its form reads back to the same record.
    EXPECT_EQ(ArticleModel::fromJson(ArticleModel::toJson(skeleton)), skeleton);
}

} // namespace
} // namespace velmora::test
