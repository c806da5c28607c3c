/*
 * Checks the basket of services a customer asks a quotation for: its lines, their files, the total
 * and the word counts of uploaded files. Adding, replacing and copying return a new Quotation and
 * leave the one they were called on unchanged, which is why calls can be chained and results
 * compared with the original basket. Lines are found by product id, files within a line by full
 * path, and word counts by file name. The last test covers how a line picks its variant.
 */
#include "core/common/entity/quotation.h"
#include "core/common/models/product_model.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The same id gives the same product, so a test can rebuild the one a line holds and compare its
// JSON.
Product service(qint64 id, std::vector<ProductVariant> variants = {})
{
    return Product{.id = id, .name = QStringLiteral("Service %1").arg(id), .dynamicPrice = 10, .listPrice = 10,
                   .variants = std::move(variants)};
}

// The line's price is separate from the product's fixed price of 10, so a total shows which of
// them was used.
QuotationLine lineFor(qint64 productId, double quantity, double unitPrice, std::vector<QString> documents = {})
{
    return QuotationLine{.productId = productId,
                         .productName = QStringLiteral("Service %1").arg(productId),
                         .quantity = quantity,
                         .unitPrice = unitPrice,
                         .documents = std::move(documents),
                         .product = service(productId)};
}

TEST(Quotation, AnEmptyBasketTotalsZero)
{
    const Quotation basket;
    EXPECT_DOUBLE_EQ(basket.total(), 0.0);
    EXPECT_TRUE(basket.isEmpty());
    // Comparing the dumped text also fixes the order of the keys and the total as the real 0.0,
    // which a comparison of values would let pass as 0.
    EXPECT_EQ(basket.toJson().dump(), R"({"lines":[],"total":0.0,"item_count":0})");
}

TEST(Quotation, TotalsQuantityTimesUnitPriceOverTheLines)
{
    const Quotation basket =
        Quotation{}.addLine(lineFor(1, 2, 10.5, {QStringLiteral("/home/a/thesis.pdf")})).addLine(lineFor(2, 1, 4));
    // 2 × 10.5 + 1 × 4 = 25.
    EXPECT_DOUBLE_EQ(basket.total(), 25.0);
    EXPECT_FALSE(basket.isEmpty());
    const Json summary = basket.toJson();
    EXPECT_EQ(summary["total"], 25.0);
    // Counts lines, not quantities, which would add up to 3.
    EXPECT_EQ(summary["item_count"], 2);
    Json line = Json::parse(R"({"product_id": 1, "variant_id": 0, "product_name": "Service 1", "description": "",
                                "quantity": 2.0, "unit_price": 10.5, "documents": ["/home/a/thesis.pdf"]})");
    // Added last because the dumps are compared as text, where the position of a key matters.
    line["product"] = ProductModel::toJson(service(1));
    EXPECT_EQ(summary["lines"][0].dump(), line.dump());
}

TEST(Quotation, UpsertReplacesInPlaceOrAppends)
{
    const Quotation basket = Quotation{}.addLine(lineFor(1, 1, 5)).addLine(lineFor(2, 1, 5));
    // Product 1 is already in the basket, so its line is replaced whole and keeps the first
    // position. Appending it instead would list the service twice.
    const Quotation replaced = basket.upsertLine(lineFor(1, 300, 0.02));
    ASSERT_EQ(replaced.lines.size(), 2u);
    EXPECT_EQ(replaced.lines[0].productId, 1);
    EXPECT_DOUBLE_EQ(replaced.lines[0].quantity, 300);
    EXPECT_EQ(replaced.lines[1].productId, 2);
    // The basket it came from is unchanged.
    EXPECT_DOUBLE_EQ(basket.lines[0].quantity, 1);

    const Quotation appended = basket.upsertLine(lineFor(3, 1, 5));
    ASSERT_EQ(appended.lines.size(), 3u);
    EXPECT_EQ(appended.lines[2].productId, 3);
}

TEST(Quotation, FindsLinesAndTheirFiles)
{
    const Quotation basket = Quotation{}.addLine(lineFor(1, 1, 5, {QStringLiteral("/home/a/thesis.pdf")}));
    ASSERT_NE(basket.findLine(1), nullptr);
    EXPECT_EQ(basket.findLine(1)->productName, QStringLiteral("Service 1"));
    // An unknown product gives a null pointer here and an empty list from getFilesForLine, so
    // callers of findLine have to check before using the result.
    EXPECT_EQ(basket.findLine(9), nullptr);
    EXPECT_EQ(basket.getFilesForLine(1), std::vector<QString>{QStringLiteral("/home/a/thesis.pdf")});
    EXPECT_TRUE(basket.getFilesForLine(9).empty());
}

TEST(Quotation, RemovesAFileByPathFromOneLineOnly)
{
    const QString thesis = QStringLiteral("/home/a/thesis.pdf");
    const QString data = QStringLiteral("/home/a/data.xlsx");
    const Quotation basket = Quotation{}
                                 .addLine(lineFor(1, 1, 5, {thesis, data, thesis}))
                                 .addLine(lineFor(2, 1, 5, {thesis}));
    const Quotation removed = basket.removeFileFromLine(1, thesis);
    EXPECT_EQ(removed.lines[0].documents, std::vector<QString>{data});
    EXPECT_EQ(removed.lines[1].documents, std::vector<QString>{thesis});

    EXPECT_EQ(basket.removeFileFromLine(9, thesis), basket);
    EXPECT_EQ(basket.removeFileFromLine(2, data), basket);
    // Another path to a file of the same name is another file.
    EXPECT_EQ(basket.removeFileFromLine(2, QStringLiteral("/tmp/thesis.pdf")), basket);
}

TEST(Quotation, ListsEveryFileOncePerNameKeepingTheLaterOne)
{
    const QString firstThesis = QStringLiteral("/a/thesis.pdf");
    const QString laterThesis = QStringLiteral("/b/thesis.pdf");
    const QString notes = QStringLiteral("notes.txt");
    const QString data = QStringLiteral("/b/data.csv");
    const Quotation basket =
        Quotation{}.addLine(lineFor(1, 1, 5, {firstThesis, notes})).addLine(lineFor(2, 1, 5, {laterThesis, data}));
    // Both lines have a file named thesis.pdf. The one from /b replaces the one from /a but takes
    // over its place, so it comes before notes.txt although it was added later.
    EXPECT_EQ(basket.getAllFiles(), (std::vector<QString>{laterThesis, notes, data}));
    EXPECT_TRUE(Quotation{}.getAllFiles().empty());
}

TEST(Quotation, FindsWordCountsUnderTheServersUploadPrefix)
{
    // Removing the prefix from "12__THESIS.PDF" leaves a name that matches thesis.pdf regardless
    // of case, and 5400.9 is cut to 5400. "7_thesis.pdf" has one underscore, so it is a name of
    // its own and must not supply the 10. "__data.csv" lacks the digits and "x12__data.csv" does
    // not begin with them.
    const Quotation basket = Quotation{}.copyWith({.wordCount = Json::parse(R"({
        "7_thesis.pdf": 10, "12__THESIS.PDF": 5400.9, "3__notes.txt": "812", "notes.txt": 95,
        "__data.csv": 40, "x12__data.csv": 41})")});
    EXPECT_EQ(basket.getWordCountFor(QStringLiteral("/home/a/thesis.pdf")), 5400);
    // A count that is text gives no match for its entry; the next entry of that name counts.
    EXPECT_EQ(basket.getWordCountFor(QStringLiteral("notes.txt")), 95);
    // The prefix is digits and two underscores at the start, nothing else.
    EXPECT_EQ(basket.getWordCountFor(QStringLiteral("data.csv")), 0);
    EXPECT_EQ(basket.getWordCountFor(QStringLiteral("7_thesis.pdf")), 10);
    // Zero is the answer for an unknown file as well as for a basket with no counts at all, so it
    // cannot be told apart from a counted file of zero words.
    EXPECT_EQ(basket.getWordCountFor(QStringLiteral("unknown.doc")), 0);
    EXPECT_EQ(Quotation{}.getWordCountFor(QStringLiteral("thesis.pdf")), 0);
}

TEST(Quotation, CopyWithKeepsWhatIsNotGiven)
{
    const Quotation basket = Quotation{.note = QStringLiteral("APA 7")}.addLine(lineFor(1, 1, 5));
    const Quotation renoted = basket.copyWith({.note = QStringLiteral("Harvard")});
    EXPECT_EQ(renoted.note, QStringLiteral("Harvard"));
    EXPECT_EQ(renoted.lines, basket.lines);
    EXPECT_EQ(basket.copyWith({}), basket);
    // An empty list that is given replaces the lines, whereas leaving lines out keeps them. This
    // difference is what allows a basket to be cleared.
    EXPECT_TRUE(basket.copyWith({.lines = std::vector<QuotationLine>{}}).isEmpty());

    const QuotationLine line = lineFor(1, 1, 5);
    const QuotationLine changed = line.copyWith({.quantity = 250, .variantId = 52});
    EXPECT_DOUBLE_EQ(changed.quantity, 250);
    EXPECT_EQ(changed.variantId, 52);
    EXPECT_DOUBLE_EQ(changed.unitPrice, 5);
    EXPECT_EQ(changed.productName, line.productName);
}

TEST(QuotationLine, SelectsTheChosenVariantOrTheFirst)
{
    const ProductVariant standard{.id = 51, .variantName = QStringLiteral("Standard")};
    const ProductVariant express{.id = 52, .variantName = QStringLiteral("Express")};
    QuotationLine line = lineFor(1, 1, 5);
    line.product = service(1, {standard, express});
    line.variantId = 52;
    EXPECT_EQ(line.selectedVariant(), express);
    // No variant has the id 99, so the first one is used. A line whose variant was never chosen
    // still gets a variant this way.
    line.variantId = 99;
    EXPECT_EQ(line.selectedVariant(), standard);

    line.product = service(1);
    // With no variants there is nothing to fall back on, so the result carries an error naming the
    // product, and callers must check it before reading a variant.
    const auto none = line.selectedVariant();
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().message, QStringLiteral("No variants available for product Service 1"));
}

} // namespace
} // namespace velmora
