/*
 * Builds text documents from Markdown with MarkdownDocument::build and checks what a reader would
 * see. Built holds one document and gives access to its formulas; piecesOf and objectsOf split it
 * into runs of text and drawn objects, whose formats and blocks carry heading levels, list
 * membership, link targets and object properties. In plain text each drawn object is one U+FFFC
 * character, which is why some expected strings contain it. The first tests cover syntax; those
 * near the end feed long or deeply nested input and check that it is survived or cut at the limits
 * MarkdownDocument declares.
 */
#include "core/common/rich_text/markdown_document.h"

#include "answer_samples.h"
#include "document_pieces.h"

#include "core/theme/text_theme.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::objectsOf;
using test::pieceWith;
using test::piecesOf;

RichTextStyle style()
{
    return RichTextStyle::of(AppTheme::light(), textTheme().bodyMedium);
}

// The document is created by its member initialiser before the constructor body builds into it.
// formulas returns a reference to data reached through the document, so it is good only while this
// Built lives.
struct Built {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();

    explicit Built(const QString& markdown) { MarkdownDocument::build(*document, markdown, style()); }

    QString plain() const { return document->toPlainText(); }
    const std::vector<math::MathLayout>& formulas() const { return RichTextObjects::of(*document).formulas(); }
};

// Walks the blocks in order and asks a cursor at the start of each for its table, which is null
// outside one; the first block inside a cell gives the answer. Returns null if the document has no
// table, so callers assert before use.
QTextTable* firstTable(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (auto* table = cursor.currentTable()) {
            return table;
        }
    }
    return nullptr;
}

TEST(MarkdownDocument, RealisticAnswerHasItsStructure)
{
    Built built(QString::fromUtf8(test::kSampleAnswer));
    // pieceWith returns pointers into this vector, so it has to outlive them; a temporary passed
    // straight to pieceWith would leave them dangling.
    const auto pieces = piecesOf(*built.document);

    const test::Piece* title = pieceWith(pieces, QStringLiteral("Sample size"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->block.blockFormat().headingLevel(), 1);
    EXPECT_GE(title->format.fontWeight(), QFont::Bold);
    const test::Piece* method = pieceWith(pieces, QStringLiteral("Method"));
    ASSERT_TRUE(method);
    EXPECT_EQ(method->block.blockFormat().headingLevel(), 2);

    const test::Piece* bold = pieceWith(pieces, QStringLiteral("two teaching methods"));
    ASSERT_TRUE(bold);
    EXPECT_GE(bold->format.fontWeight(), QFont::Bold);
    const test::Piece* italic = pieceWith(pieces, QStringLiteral("three schools"));
    ASSERT_TRUE(italic);
    EXPECT_TRUE(italic->format.fontItalic());

    // Less-than and greater-than signs in prose are text, not a tag.
    EXPECT_TRUE(built.plain().contains(QStringLiteral("p < 0.05 and n > 30")));

    const test::Piece* choose = pieceWith(pieces, QStringLiteral("Choose the effect size"));
    ASSERT_TRUE(choose);
    ASSERT_TRUE(choose->block.textList());
    EXPECT_EQ(choose->block.textList()->format().style(), QTextListFormat::ListDecimal);
    const test::Piece* nested = pieceWith(pieces, QStringLiteral("a nested point"));
    ASSERT_TRUE(nested && nested->block.textList());
    // The nested point belongs to a list object of its own with a larger indent, not to the outer
    // list.
    EXPECT_NE(nested->block.textList(), choose->block.textList());
    EXPECT_GT(nested->block.textList()->format().indent(), choose->block.textList()->format().indent());

    QTextTable* table = firstTable(*built.document);
    ASSERT_TRUE(table);
    // The header counts as a row, so 3 rows are a header and two of data; cellAt counts from 0,
    // which makes (2, 1) the second cell of the last row.
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(QTextCursor(table->cellAt(2, 1).firstCursorPosition()).block().text(), QStringLiteral("26"));

    const auto references = objectsOf(*built.document, RichTextObjects::reference);
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[0].format.intProperty(RichTextObjects::referenceNumber), 1);
    EXPECT_EQ(references[1].format.intProperty(RichTextObjects::referenceNumber), 2);
    EXPECT_TRUE(references[1].block.blockFormat().hasProperty(RichTextObjects::quoteDepth));
    // The number lives only in the object's format; the source text [1] must be gone.
    EXPECT_FALSE(built.plain().contains(QStringLiteral("[1]")));

    const test::Piece* link = pieceWith(pieces, QStringLiteral("the guide"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->format.isAnchor());
    EXPECT_EQ(link->format.anchorHref(), QStringLiteral("https://example.org/power"));
    EXPECT_EQ(link->format.foreground().color(), style().primary);
    EXPECT_TRUE(link->format.fontUnderline());
    const auto icons = objectsOf(*built.document, RichTextObjects::icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].format.stringProperty(RichTextObjects::iconName), QStringLiteral("open_in_new"));
    // The link adds an icon of its own that carries the same address, so both parts of the link
    // lead to one place.
    EXPECT_EQ(icons[0].format.anchorHref(), QStringLiteral("https://example.org/power"));

    const auto formulas = objectsOf(*built.document, RichTextObjects::math);
    ASSERT_EQ(formulas.size(), 2u);
    EXPECT_FALSE(formulas[0].format.boolProperty(RichTextObjects::mathDisplay));
    EXPECT_TRUE(formulas[1].format.boolProperty(RichTextObjects::mathDisplay));
    EXPECT_EQ(formulas[1].block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    ASSERT_EQ(built.formulas().size(), 2u);
    for (const math::MathLayout& formula : built.formulas()) {
        EXPECT_FALSE(formula.shownAsSource);
        EXPECT_GT(formula.box.width, 0);
    }
    // The display formula's fraction is taller than a line of text.
    EXPECT_GT(built.formulas()[1].box.height(), QFontMetricsF(style().font).height() * 1.5);
}

TEST(MarkdownDocument, FencedHeadingRendersAsHeadingWithoutFences)
{
    // The fence marks its content as markdown, so the content is read as Markdown itself: a
    // heading of level 1, without a trace of the backticks.
    Built built(QStringLiteral("```markdown\n# Literature review\n```"));
    const auto pieces = piecesOf(*built.document);
    const test::Piece* heading = pieceWith(pieces, QStringLiteral("Literature review"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->block.blockFormat().headingLevel(), 1);
    EXPECT_FALSE(built.plain().contains(u'`'));
    EXPECT_EQ(built.plain().trimmed(), QStringLiteral("Literature review"));
}

TEST(MarkdownDocument, CodeSpansAreHighlightsOrPlainText)
{
    // A code span keeps the font family of the text around it. With stars around its words, as in
    // **validity**, it becomes bold on the highlight colour and loses the stars; a bare ** has
    // nothing between the stars and stays as written, without background.
    Built built(QStringLiteral("Key term: `**validity**` and `**` and `x + y`."));
    const auto pieces = piecesOf(*built.document);
    EXPECT_EQ(built.plain(), QStringLiteral("Key term: validity and ** and x + y."));
    const test::Piece* highlighted = pieceWith(pieces, QStringLiteral("validity"));
    ASSERT_TRUE(highlighted);
    EXPECT_GE(highlighted->format.fontWeight(), QFont::Bold);
    EXPECT_EQ(highlighted->format.background().color(), style().highlight);
    const test::Piece* stars = pieceWith(pieces, QStringLiteral("**"));
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->format.background().style(), Qt::NoBrush);
    EXPECT_LT(stars->format.fontWeight(), QFont::Bold);
    const test::Piece* code = pieceWith(pieces, QStringLiteral("x + y"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->format.font().family(), style().font.family());
}

TEST(MarkdownDocument, SyntaxTableForms)
{
    struct Case {
        const char* markdown;
        const char* plain;
    };
    // Each newline in the expected text is a block border: the two blank lines of the first row
    // make just one, while a single line break inside a paragraph becomes a space. Four leading
    // spaces do not make code, so the indented heading is still a heading.
    const Case cases[] = {
        {"one\n\n\ntwo", "one\ntwo"},
        {"    ## Indented heading", "Indented heading"},
        {"  two spaces lead this line\n  and this one", "two spaces lead this line and this one"},
        {"~~gone~~ stays", "gone stays"},
        {"- hyphen item\n* star item", "hyphen item\nstar item"},
        {"p < 0.05 and n > 30", "p < 0.05 and n > 30"},
        {"Fish &amp; chips", "Fish & chips"},
    };
    for (const Case& c : cases) {
        Built built(QString::fromUtf8(c.markdown));
        EXPECT_EQ(built.plain(), QString::fromUtf8(c.plain)) << c.markdown;
    }

    Built indented(QStringLiteral("    four spaces are not code"));
    const auto pieces = piecesOf(*indented.document);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().format.font().family(), style().font.family());
    EXPECT_FALSE(pieces.front().block.blockFormat().hasProperty(QTextFormat::BackgroundBrush));
}

TEST(MarkdownDocument, RulesCheckBoxesAndRadioButtons)
{
    Built rules(QStringLiteral("Above\n---\nbelow\n\n⸻\n\nend"));
    EXPECT_EQ(objectsOf(*rules.document, RichTextObjects::rule).size(), 2u);
    const auto pieces = piecesOf(*rules.document);
    const test::Piece* above = pieceWith(pieces, QStringLiteral("Above"));
    ASSERT_TRUE(above);
    EXPECT_EQ(above->block.blockFormat().headingLevel(), 0); // dashes under a line are a rule, not a heading

    Built boxes(QStringLiteral("[x] done\n\n[ ] open\n\n(x) chosen\n\n( ) other\n\n- [x] task"));
    const auto icons = objectsOf(*boxes.document, RichTextObjects::icon);
    QStringList names;
    for (const auto& icon : icons) {
        names << icon.format.stringProperty(RichTextObjects::iconName);
    }
    // Names come in document order, one per box. The task inside a list gives the same check_box
    // as the bare [x], and each marker is replaced, so no bracket is left in the text.
    EXPECT_EQ(names, (QStringList{QStringLiteral("check_box"), QStringLiteral("check_box_outline_blank"),
                                  QStringLiteral("radio_button_checked"), QStringLiteral("radio_button_unchecked"),
                                  QStringLiteral("check_box")}));
    EXPECT_FALSE(boxes.plain().contains(u'['));
    EXPECT_FALSE(boxes.plain().contains(u'('));
}

TEST(MarkdownDocument, TablesWithAndWithoutTheDashRow)
{
    for (const char* markdown : {"| a | b |\n|---|---|\n| 1 | 2 |", "| a | b |\n| 1 | 2 |"}) {
        Built built(QString::fromUtf8(markdown));
        QTextTable* table = firstTable(*built.document);
        ASSERT_TRUE(table) << markdown;
        // Two rows in both forms: the dash row is syntax and adds none, and a table without it
        // still starts at the first line.
        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(table->columns(), 2);
        EXPECT_EQ(QTextCursor(table->cellAt(1, 0).firstCursorPosition()).block().text(), QStringLiteral("1"));
    }
}

// An item whose block is taken over (by the next item when it is empty, by a heading or a rule)
// leaves its list, and the text layout deletes a list that loses its last block: the items that follow
// still make a list of their own kind.
TEST(MarkdownDocument, ItemsThatLeaveTheirListLeaveTheNextItemsInAList)
{
    struct Case {
        const char* markdown;
        const char* lastItem;
        QTextListFormat::Style style;
    };
    // In the first four rows the last item is empty, so the expected text is empty too and the
    // list style alone tells the outcome. In the row with "- # Heading" the heading takes over the
    // item's block, and the item "after" has to start a disc list again.
    const Case cases[] = {
        {"-\n-", "", QTextListFormat::ListDisc},
        {"*\n*", "", QTextListFormat::ListDisc},
        {"1.\n2.", "", QTextListFormat::ListDecimal},
        {">\n* \n* ", "", QTextListFormat::ListDisc},
        {"- # Heading\n- after", "after", QTextListFormat::ListDisc},
        {"1. ---\n2. after", "after", QTextListFormat::ListDecimal},
        {"- \n  - \n- after", "after", QTextListFormat::ListDisc},
    };
    for (const Case& c : cases) {
        Built built(QString::fromUtf8(c.markdown));
        const QTextBlock last = built.document->lastBlock();
        // The assertion also guards the use of textList() on the next line, since it is null for a
        // block outside any list.
        ASSERT_TRUE(last.textList()) << c.markdown;
        EXPECT_EQ(last.textList()->format().style(), c.style) << c.markdown;
        EXPECT_EQ(last.text(), QString::fromUtf8(c.lastItem)) << c.markdown;
    }
}

TEST(MarkdownDocument, FormulasInlineDisplayAndEnvironments)
{
    Built built(QStringLiteral(
        "Inline \\(a^2 + b^2 = c^2\\) here, dollars $5 and $6 stay.\n\n"
        "\\begin{aligned} x &= 1 \\\\ y &= 2 \\end{aligned}\n\n"
        "Broken \\(\\frac{a}{\\) and unknown \\(\\foo{x}\\)."));
    const auto formulas = objectsOf(*built.document, RichTextObjects::math);
    // Four formulas: the inline one, the aligned environment, the broken one and the unknown
    // command. The dollar signs open none.
    ASSERT_EQ(formulas.size(), 4u);
    EXPECT_FALSE(formulas[0].format.boolProperty(RichTextObjects::mathDisplay));
    EXPECT_TRUE(formulas[1].format.boolProperty(RichTextObjects::mathDisplay));
    EXPECT_TRUE(built.plain().contains(QStringLiteral("dollars $5 and $6 stay.")));
    const auto& layouts = built.formulas();
    EXPECT_FALSE(layouts[0].shownAsSource);
    EXPECT_FALSE(layouts[1].shownAsSource);
    // A formula that cannot be parsed is shown as its source: a single glyph run holding the text
    // between the delimiters, here \frac{a}{.
    EXPECT_TRUE(layouts[2].shownAsSource);
    ASSERT_EQ(layouts[2].box.glyphs.size(), 1u);
    EXPECT_EQ(layouts[2].box.glyphs.front().text, QStringLiteral("\\frac{a}{"));
    // An unknown command is no failure of the formula: it is still laid out, and the name is
    // collected in unknown.
    EXPECT_FALSE(layouts[3].shownAsSource);
    EXPECT_EQ(layouts[3].unknown, QStringList{QStringLiteral("\\foo")});
    // Text after a display formula continues on its own line, aligned like the paragraph.
    const auto pieces = piecesOf(*built.document);
    const test::Piece* after = pieceWith(pieces, QStringLiteral("Broken"));
    ASSERT_TRUE(after);
    EXPECT_NE(after->block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(MarkdownDocument, MarkupInsideFormulasIsNotMarkdown)
{
    // Read as Markdown, the stars could open emphasis and the less-than sign could start a tag;
    // each formula must instead come out as one object.
    Built built(QStringLiteral("Let \\(x_1 * y_2 * z\\) and \\(a < b\\) hold."));
    EXPECT_EQ(built.plain(), QStringLiteral("Let \uFFFC and \uFFFC hold."));
    ASSERT_EQ(built.formulas().size(), 2u);
    EXPECT_FALSE(built.formulas()[1].shownAsSource);
}

TEST(MarkdownDocument, PicturesAreLinksNeverFetched)
{
    Built built(QStringLiteral("![Figure 1](https://images.example.org/f1.png) and ![local](file:///etc/passwd)"));
    // Looks at each fragment, because an image format on any one of them would make the document
    // ask for the picture.
    for (QTextBlock block = built.document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
        }
    }
    const auto pieces = piecesOf(*built.document);
    const test::Piece* figure = pieceWith(pieces, QStringLiteral("Figure 1"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->format.anchorHref(), QStringLiteral("https://images.example.org/f1.png"));
}

TEST(MarkdownDocument, ResearchReportMarkersAndTagsAreCleanedUp)
{
    Built built(QStringLiteral("RESEARCH_REPORT <b>Bold</b> words<br>"));
    EXPECT_EQ(built.plain(), QStringLiteral("Bold words"));
}

// Answers far past what a reader scrolls through: what is shown stops at the limits, ending in "…".
TEST(MarkdownDocument, LongAnswersWithinTheLimitsAreShownWhole)
{
    const QString answer = QString::fromUtf8(test::kSampleAnswer).repeated(30);
    Built built(answer);
    EXPECT_FALSE(built.plain().endsWith(u'…'));
    // The sample has 2 references, so 30 copies give 60; fewer would mean that the end was cut.
    EXPECT_EQ(objectsOf(*built.document, RichTextObjects::reference).size(), 60u);
    EXPECT_TRUE(built.plain().endsWith(QStringLiteral("See the guide\uFFFC for details.")));
}

// The layout's time grows with the square of a run without a place to break a line, so a long run gets
// such places (zero-width spaces) that change nothing else.
TEST(MarkdownDocument, LongRunsGetPlacesToBreakALine)
{
    const QString word = QString(u'x').repeated(5000);
    // 400 repeats of two letters in alternating format with no space between them: the reader sees
    // one run of 800 characters, so the count must not start again at a change of format.
    const QString emphasised = QStringLiteral("*a*b").repeated(400);
    for (const QString& markdown : {word, emphasised, QStringLiteral("before ") + word + QStringLiteral(" after")}) {
        Built built(markdown);
        const QString shown = built.plain();
        qsizetype run = 0;
        for (const QChar c : shown) {
            run = c == u' ' || c == QChar(0x200B) ? 0 : run + 1;
            ASSERT_LE(run, MarkdownDocument::kMaxUnbrokenRun) << markdown.left(20).toStdString();
        }
        QString withoutBreaks = shown;
        withoutBreaks.remove(QChar(0x200B));
        // With the inserted marks taken out, the text must equal the source without its emphasis
        // stars, so nothing else was added or lost.
        EXPECT_EQ(withoutBreaks, QString(markdown).remove(u'*'));
    }
    // Never between the two halves of a character.
    Built surrogates(QStringLiteral("😀").repeated(1000));
    // Each emoji takes two UTF-16 units, a high surrogate and then a low one. A break between them
    // would leave a piece that starts with a low half or ends with a high one.
    const QStringList pieces = surrogates.plain().split(QChar(0x200B));
    EXPECT_GT(pieces.size(), 1);
    for (const QString& piece : pieces) {
        EXPECT_TRUE(piece.front().isHighSurrogate() && piece.back().isLowSurrogate());
    }
}

TEST(MarkdownDocumentHostileInput, DeeplyNestedQuotes)
{
    // The test is that 20000 levels end normally and the text inside them is kept; how many levels
    // show is left open.
    const QString quotes = QString(u'>').repeated(20000) + QStringLiteral(" deep");
    Built deepQuotes(quotes);
    EXPECT_TRUE(deepQuotes.plain().contains(QStringLiteral("deep")));
}

TEST(MarkdownDocumentHostileInput, DeeplyNestedLists)
{

    // Item i is indented by 2i spaces, so each is nested in the one before: 2000 levels and about
    // 4 million characters, almost all of them spaces.
    const QString lists = QStringLiteral("- a\n").repeated(1) + [] {
        QString nested;
        for (int i = 0; i < 2000; ++i) {
            nested += QString(u' ').repeated(i * 2) + QStringLiteral("- item\n");
        }
        return nested;
    }();
    Built deepLists(lists);
    EXPECT_TRUE(deepLists.plain().contains(QStringLiteral("item")));
}

TEST(MarkdownDocumentHostileInput, UnclosedFormulaOpenersAndBrackets)
{

    // Each opener lacks its closer, so a search for the end of each one could run over the whole
    // rest of the 340000 characters; no formula may come of it.
    const QString openers = QStringLiteral("\\( \\[ \\begin{x} [").repeated(20000);
    Built unclosed(openers);
    EXPECT_TRUE(unclosed.formulas().empty());
}

TEST(MarkdownDocumentHostileInput, ManyFormulas)
{

    const QString formulas = QStringLiteral("\\(x^2\\) ").repeated(5000);
    Built many(formulas);
    // As many as the document lays out (each with the space after it), then the cut.
    EXPECT_GE(many.formulas().size(), size_t(MarkdownDocument::kMaxPieces / 2));
    EXPECT_LE(many.formulas().size(), size_t(MarkdownDocument::kMaxPieces));
    EXPECT_EQ(objectsOf(*many.document, RichTextObjects::math).size(), many.formulas().size());
    EXPECT_TRUE(many.plain().endsWith(u'…'));
}

// Items that open a list inside the one before, all on one line: each takes over the block of the
// item around it.
TEST(MarkdownDocumentHostileInput, ListsOpenedOnOneLine)
{
    for (const QString& marker : {QStringLiteral("1. "), QStringLiteral("- "), QStringLiteral("> * ")}) {
        Built built(marker.repeated(5000) + QStringLiteral("deepest"));
        EXPECT_TRUE(built.plain().contains(QStringLiteral("deepest"))) << marker.toStdString();
        EXPECT_TRUE(built.document->lastBlock().textList()) << marker.toStdString();
    }
}

// Answers of 100 KB to 1 MB made to cost the layout the most: what is laid out stays within the limits
// and the cut shows.
TEST(MarkdownDocumentHostileInput, HugeAnswersAreCutVisibly)
{
    // The rows strain different limits. The 10000 two-cell rows ask for 20000 cells, and the wide
    // table for 151 rows of 100 columns, 15100 cells; the code line is a single run of a million
    // characters.
    const std::pair<const char*, QString> cases[] = {
        {"emphasis runs", QStringLiteral("*a").repeated(50'000)},
        {"one long code line", QStringLiteral("```\n") + QString(u'x').repeated(1'000'000) + QStringLiteral("\n```")},
        {"table rows without the dash row", QStringLiteral("| a | b |\n").repeated(10'000)},
        {"a wide table", QStringLiteral("| a ").repeated(100) + QStringLiteral("|\n") + QStringLiteral("|---").repeated(100) +
                             (QStringLiteral("|\n") + QStringLiteral("| a ").repeated(100)).repeated(150)},
        {"list items", QStringLiteral("- a\n").repeated(25'000)},
        {"paragraphs", QStringLiteral("a\n\n").repeated(33'000)},
        {"code lines", QStringLiteral("~~~\n") + QStringLiteral("x\n").repeated(50'000) + QStringLiteral("~~~")},
        {"display formulas", QStringLiteral("\\[x\\]").repeated(20'000)},
    };
    for (const auto& [name, markdown] : cases) {
        Built built(markdown);
        // A fixed width and the call to size() make the document lay itself out fully, so the cost
        // of layout is part of the test.
        built.document->setTextWidth(760);
        EXPECT_GT(built.document->size().height(), 0) << name;
        EXPECT_TRUE(built.plain().endsWith(u'…')) << name;
        EXPECT_LE(built.document->blockCount(), MarkdownDocument::kMaxBlocks + 2) << name;
        // The characters read, and at most one more per block (its end) and per place to break a line.
        EXPECT_LE(built.document->characterCount(),
                  MarkdownDocument::kMaxLength + MarkdownDocument::kMaxBlocks +
                      MarkdownDocument::kMaxLength / MarkdownDocument::kMaxUnbrokenRun + 2)
            << name;
        // Adds up the cells of all top-level tables, so the limit holds for the document and not
        // just for one table. The root frame's direct children are enough, since no case nests a
        // table.
        int cells = 0;
        for (QTextFrame* frame : built.document->rootFrame()->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                cells += table->rows() * table->columns();
            }
        }
        EXPECT_LE(cells, MarkdownDocument::kMaxTableCells) << name;
    }
}

} // namespace
} // namespace velmora
