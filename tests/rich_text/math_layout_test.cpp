/*
 * Lays out short TeX strings with layoutMath and checks the box that comes back: its glyph runs,
 * rules, strokes and extents. Small helpers fix the font size and style, and another finds a run
 * by its text, so a test can name a letter and compare its position with that of another part.
 * Positions are relative to the formula's baseline with y growing downwards, so a higher part has
 * the smaller y. The tests also tell three outcomes apart: a formula laid out in full, one with
 * unknown commands shown as written in their place, and one shown whole as source.
 */
#include "core/common/rich_text/math_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace velmora::math {
namespace {

// The size of 20 is not arbitrary for the tests: the aligned-equations test picks full-size signs
// by comparing with 20, and the offsets of 10 and 20 in the display-style test are half and one
// font size.
MathLayout inlineMath(const QString& tex)
{
    return layoutMath(tex, {.fontSize = 20, .display = false});
}

MathLayout displayMath(const QString& tex)
{
    return layoutMath(tex, {.fontSize = 20, .display = true});
}

// Matches a run's whole text, not a part of it, and returns the first match, so a letter that
// occurs twice yields the earlier run. The result is null when nothing matches, hence the
// ASSERT_TRUE before each dereference. It points into box.glyphs, so the layout must outlive it.
const MathGlyphs* glyph(const MathBox& box, const QString& text)
{
    const auto found = std::find_if(box.glyphs.begin(), box.glyphs.end(),
                                    [&](const MathGlyphs& g) { return g.text == text; });
    return found == box.glyphs.end() ? nullptr : &*found;
}

TEST(MathLayout, FormulasWrittenByTheAssistantAreLaidOutWithoutFallingBack)
{
    const char* formulas[] = {
        "E = mc^2",
        "\\frac{a}{b} + \\sqrt{x^2 + y^2}",
        "\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}",
        "\\int_0^\\infty e^{-x^2}\\,dx = \\frac{\\sqrt{\\pi}}{2}",
        "\\prod_{k=1}^{n} k",
        "\\lim_{x \\to 0} \\frac{\\sin x}{x} = 1",
        "\\left( \\frac{a}{b} \\right)^2",
        "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}",
        "f(x) = \\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases}",
        "\\begin{aligned} a &= b + c \\\\ &= d \\end{aligned}",
        "\\text{if } \\alpha \\in \\mathbb{R}, \\mathcal{L}(\\theta) = \\hat{y}",
        "\\sqrt[3]{8} = 2",
        "\\bar{x} \\pm 1.96 \\frac{\\sigma}{\\sqrt{n}}",
        "\\binom{n}{k} = \\frac{n!}{k!(n-k)!}",
        "\\overline{AB} \\perp \\vec{v}",
        "\\mathbf{x}^\\top \\Sigma^{-1} \\mathbf{x}",
        "p < 0.05 \\text{ and } n > 30",
        "\\begin{bmatrix} 1 & 0 \\\\ 0 & 1 \\end{bmatrix} \\begin{vmatrix} a \\end{vmatrix}",
        "\\Big( x \\Big) \\bigg[ y \\bigg]",
        "x' + f''(x)",
    };
    for (const char* tex : formulas) {
        const MathLayout layout = inlineMath(QString::fromUtf8(tex));
        // The three checks catch different failures: the whole formula given up, a command
        // reported as unknown, and, in the loop below, a single run shown as written inside a
        // formula that is otherwise laid out.
        EXPECT_FALSE(layout.shownAsSource) << tex;
        EXPECT_TRUE(layout.unknown.isEmpty()) << tex << " " << layout.unknown.join(u' ').toStdString();
        EXPECT_GT(layout.box.width, 0) << tex;
        EXPECT_GT(layout.box.height(), 0) << tex;
        for (const MathGlyphs& g : layout.box.glyphs) {
            EXPECT_FALSE(g.source) << tex;
        }
    }
}

TEST(MathLayout, FractionPutsTheNumeratorAboveTheBarAboveTheDenominator)
{
    const MathLayout layout = displayMath(QStringLiteral("\\frac{a}{b}"));
    // This has to be an ASSERT: front() on an empty list is undefined, so the test must stop here
    // if no bar was drawn.
    ASSERT_EQ(layout.box.rules.size(), 1u);
    const QRectF bar = layout.box.rules.front();
    const MathGlyphs* a = glyph(layout.box, QStringLiteral("a"));
    const MathGlyphs* b = glyph(layout.box, QStringLiteral("b"));
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->origin.y(), bar.top()); // the numerator's baseline is above the bar
    EXPECT_GT(b->origin.y(), bar.bottom());
    // The bar sits on the maths axis, above the baseline.
    EXPECT_LT(bar.center().y(), 0);
    EXPECT_GT(layout.box.ascent, bar.height());
    EXPECT_GT(layout.box.descent, 0);
    // Both parts are centred over the bar (the two letters are about as wide).
    EXPECT_NEAR(a->origin.x(), b->origin.x(), 2.0);
    EXPECT_GT(a->origin.x(), bar.left());
}

// An argument without braces is one token, as TeX reads it: a character, or a command with its own
// arguments.
TEST(MathLayout, FractionsWithoutBracesTakeOneTokenEach)
{
    struct Case {
        const char* tex;
        const char* numerator;
        const char* denominator;
        bool bar;
    };
    // Each row names one letter from each part. For "\\dfrac a{bc}" that is c, because glyph()
    // wants the exact text of a run and c sits on the same baseline as b. In "\\frac\\sqrt x y"
    // the root takes x as its own argument, which leaves y for the denominator.
    const Case cases[] = {
        {"\\frac12", "1", "2", true},
        {"\\frac a b", "a", "b", true},
        {"\\dfrac a{bc}", "a", "c", true},
        {"\\binom nk", "n", "k", false},
        {"\\frac\\sqrt x y", "x", "y", true},
        {"\\frac\\alpha\\beta", "α", "β", true},
    };
    for (const Case& c : cases) {
        const MathLayout layout = displayMath(QString::fromUtf8(c.tex));
        ASSERT_FALSE(layout.shownAsSource) << c.tex;
        const MathGlyphs* numerator = glyph(layout.box, QString::fromUtf8(c.numerator));
        const MathGlyphs* denominator = glyph(layout.box, QString::fromUtf8(c.denominator));
        ASSERT_TRUE(numerator && denominator) << c.tex;
        // Counting rules would not do, since a root's roof is a rule as well. Only a rule that
        // lies wholly between the two baselines counts: in "\\frac\\sqrt x y" the roof is above
        // the baseline of x and is passed over, while the fraction bar is found. The binomial must
        // have no such rule.
        const bool barBetween = std::any_of(layout.box.rules.begin(), layout.box.rules.end(), [&](const QRectF& rule) {
            return rule.top() > numerator->origin.y() && rule.bottom() < denominator->origin.y();
        });
        EXPECT_EQ(barBetween, c.bar) << c.tex;
        EXPECT_LT(numerator->origin.y(), denominator->origin.y()) << c.tex;
    }
    // The binomial's parentheses and the root's sign are drawn too.
    EXPECT_TRUE(glyph(displayMath(QStringLiteral("\\binom nk")).box, QStringLiteral("(")));
    // Three strokes make up one root sign; the roof is not among them but is kept as a rule.
    EXPECT_EQ(displayMath(QStringLiteral("\\frac\\sqrt x y")).box.strokes.size(), 3u);
}

TEST(MathLayout, DisplayStyleIsLargerThanInline)
{
    const MathLayout inlineSum = inlineMath(QStringLiteral("\\sum_{i=1}^{n} x_i"));
    const MathLayout displaySum = displayMath(QStringLiteral("\\sum_{i=1}^{n} x_i"));
    EXPECT_GT(displaySum.box.height(), inlineSum.box.height());
    // In display style the limits go above and below the sign; inline they sit to its right.
    const MathGlyphs* sumDisplay = glyph(displaySum.box, QStringLiteral("∑"));
    const MathGlyphs* nDisplay = glyph(displaySum.box, QStringLiteral("n"));
    ASSERT_TRUE(sumDisplay && nDisplay);
    // Bounds the limit's start to within one font size right of the sign's origin, and the next
    // line puts it at least half a font size higher. A script set to the right of the sign at
    // normal script height should not meet both.
    EXPECT_LT(nDisplay->origin.x(), sumDisplay->origin.x() + 20);
    EXPECT_LT(nDisplay->origin.y(), sumDisplay->origin.y() - 10);
    const MathGlyphs* sumInline = glyph(inlineSum.box, QStringLiteral("∑"));
    const MathGlyphs* nInline = glyph(inlineSum.box, QStringLiteral("n"));
    ASSERT_TRUE(sumInline && nInline);
    EXPECT_GT(nInline->origin.x(), sumInline->origin.x());
}

TEST(MathLayout, ScriptsAreSmallerAndRaisedOrLowered)
{
    // Both scripts belong to the same x, so the superscript and the subscript are each measured
    // against the one base baseline.
    const MathLayout layout = inlineMath(QStringLiteral("x^2_i"));
    const MathGlyphs* x = glyph(layout.box, QStringLiteral("x"));
    const MathGlyphs* two = glyph(layout.box, QStringLiteral("2"));
    const MathGlyphs* i = glyph(layout.box, QStringLiteral("i"));
    ASSERT_TRUE(x && two && i);
    EXPECT_LT(two->origin.y(), x->origin.y());
    EXPECT_GT(i->origin.y(), x->origin.y());
    EXPECT_LT(two->font.pixelSize(), x->font.pixelSize());
    EXPECT_GT(two->origin.x(), x->origin.x());
}

TEST(MathLayout, DelimitersGrowWithWhatTheyEnclose)
{
    const MathLayout flat = inlineMath(QStringLiteral("\\left( x \\right)"));
    const MathLayout tall = displayMath(QStringLiteral("\\left( \\frac{\\frac{a}{b}}{\\frac{c}{d}} \\right)"));
    EXPECT_GT(tall.box.height(), flat.box.height() * 1.8);
    const MathGlyphs* open = glyph(tall.box, QStringLiteral("("));
    ASSERT_TRUE(open);
    // A delimiter can grow in two ways, by coming from another font face or by being stretched
    // vertically, and either is accepted. Only an unstretched parenthesis from KaTeX_Main fails.
    const bool biggerFace = open->font.family() != QStringLiteral("KaTeX_Main") || open->scaleY > 1;
    EXPECT_TRUE(biggerFace);
}

// Cells of a row must share a baseline exactly. The last check takes the axis to lie 5 above the
// baseline, a quarter of the font size, so ascent - 5 and descent + 5 are the extents above and
// below it. An ascent of 29 and a descent of 19, for example, give 24 on both sides; the allowed
// difference is a fifth of the height.
TEST(MathLayout, MatrixCellsLineUpInRowsAndColumns)
{
    const MathLayout layout = displayMath(QStringLiteral("\\begin{matrix} a & b \\\\ c & d \\end{matrix}"));
    const MathGlyphs* a = glyph(layout.box, QStringLiteral("a"));
    const MathGlyphs* b = glyph(layout.box, QStringLiteral("b"));
    const MathGlyphs* c = glyph(layout.box, QStringLiteral("c"));
    const MathGlyphs* d = glyph(layout.box, QStringLiteral("d"));
    ASSERT_TRUE(a && b && c && d);
    EXPECT_DOUBLE_EQ(a->origin.y(), b->origin.y());
    EXPECT_DOUBLE_EQ(c->origin.y(), d->origin.y());
    EXPECT_GT(c->origin.y(), a->origin.y());
    EXPECT_LT(a->origin.x(), b->origin.x());
    // Centred on the axis: about as far above as below it.
    EXPECT_NEAR(layout.box.ascent - 5, layout.box.descent + 5, layout.box.height() * 0.2);
}

TEST(MathLayout, RootDrawsItsSignAndRoofOverTheBody)
{
    const MathLayout layout = inlineMath(QStringLiteral("\\sqrt{x}"));
    EXPECT_EQ(layout.box.strokes.size(), 3u);
    ASSERT_EQ(layout.box.rules.size(), 1u);
    const MathGlyphs* x = glyph(layout.box, QStringLiteral("x"));
    ASSERT_TRUE(x);
    // The roof must clear the baseline of x, and x must start to the right of the formula's left
    // edge, which leaves room for the sign.
    EXPECT_LT(layout.box.rules.front().bottom(), x->origin.y());
    EXPECT_GT(x->origin.x(), 0);
}

TEST(MathLayout, UnknownCommandsShowAsWrittenAndTheRestIsLaidOut)
{
    const MathLayout layout = inlineMath(QStringLiteral("a + \\frobnicate{b} + \\begin{tikzcd} x \\end{tikzcd}"));
    EXPECT_FALSE(layout.shownAsSource);
    // The list keeps the order in which the names occur, and an environment is reported by its
    // opening "\\begin{...}" alone.
    EXPECT_EQ(layout.unknown, (QStringList{QStringLiteral("\\frobnicate"), QStringLiteral("\\begin{tikzcd}")}));
    const MathGlyphs* command = glyph(layout.box, QStringLiteral("\\frobnicate"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->source);
    // The braces after an unknown command are read as an ordinary group, so b is still laid out.
    // An unknown environment differs: it becomes one run from its \\begin to its \\end, body
    // included.
    EXPECT_TRUE(glyph(layout.box, QStringLiteral("b")));
    EXPECT_TRUE(glyph(layout.box, QStringLiteral("\\begin{tikzcd} x \\end{tikzcd}")));
}

TEST(MathLayout, BrokenFormulasShowTheirWholeSource)
{
    // Covers missing arguments, unclosed or surplus braces, a delimiter or environment without its
    // partner, mismatched environment names and a lone backslash.
    const char* broken[] = {
        "\\frac{a}{b",
        "x^",
        "a}b",
        "\\left( x",
        "\\begin{pmatrix} a \\end{bmatrix}",
        "\\begin{cases} a",
        "\\sqrt",
        "\\",
        "\\right)",
        "\\end{aligned}",
    };
    for (const char* tex : broken) {
        const MathLayout layout = inlineMath(QString::fromUtf8(tex));
        EXPECT_TRUE(layout.shownAsSource) << tex;
        // A fallback replaces any partial layout with exactly one run holding the input unchanged,
        // so the reader sees the full source and not the part that was parsed before the error.
        ASSERT_EQ(layout.box.glyphs.size(), 1u) << tex;
        EXPECT_EQ(layout.box.glyphs.front().text, QString::fromUtf8(tex));
        EXPECT_TRUE(layout.box.glyphs.front().source);
        EXPECT_GT(layout.box.width, 0);
    }
}

TEST(MathLayoutHostileInput, DeepNestingAndHugeFormulasFallBackToSource)
{
    // The braces balance here, and so do those of the nested fractions below, so the fallback
    // comes from depth or size and not from a syntax error.
    const QString deep = QString(u'{').repeated(10000) + u'x' + QString(u'}').repeated(10000);
    EXPECT_TRUE(inlineMath(deep).shownAsSource);
    const QString fractions = QStringLiteral("\\frac{").repeated(200) + u'x' + QStringLiteral("}{y}").repeated(200);
    EXPECT_TRUE(inlineMath(fractions).shownAsSource);
    // The other side of the limit: 39 scripts, each inside the previous one, must still lay out.
    // Lowering the permitted depth below that breaks this check.
    const QString powers = QStringLiteral("x^{").repeated(39) + u'2' + QString(u'}').repeated(39);
    EXPECT_FALSE(inlineMath(powers).shownAsSource);
}

// Commands whose argument is another such command without braces, and scripts on scripts, nest as
// deeply as braces do: past the same depth the formula shows as written.
TEST(MathLayoutHostileInput, UnbracedChainsAreNestingToo)
{
    struct Case {
        const char* tex;
        const char* repeated;
        const char* end;
    };
    const Case cases[] = {
        {"", "\\sqrt", " x"},
        {"", "\\hat", " x"},
        {"", "\\bf", " x"},
        {"", "\\frac", " xy"},
        {"x", "^a", ""},
        {"x", "_a", ""},
        {"x", "'", ""},
    };
    for (const Case& c : cases) {
        // Each \\frac needs two arguments, and a nested one supplies only the first of its
        // parent's. For 3 repeats the text is "\\frac\\frac\\frac xy" plus "yy": the innermost
        // takes x and y, and the other two take one further y each. Without these the short chain
        // would lack arguments and show as source for the wrong reason.
        const auto chain = [&](int times) {
            QString tex = QString::fromUtf8(c.tex) + QString::fromUtf8(c.repeated).repeated(times) + QString::fromUtf8(c.end);
            return std::strcmp(c.repeated, "\\frac") == 0 ? tex + QString(u'y').repeated(times - 1) : tex;
        };
        // The long chain must fall back and the short one must not, which shows that the construct
        // itself is accepted and only its repetition is refused.
        EXPECT_TRUE(inlineMath(chain(500)).shownAsSource) << c.repeated;
        EXPECT_FALSE(inlineMath(chain(3)).shownAsSource) << c.repeated;
    }
}

TEST(MathLayout, AlignedEquationsLineUpAtTheirRelations)
{
    const MathLayout layout = displayMath(QStringLiteral(
        "\\begin{aligned} \\sum_{i=1}^{n} i &= \\frac{n(n+1)}{2} \\\\ \\int_0^\\infty e^{-x^2}\\,dx &= 1 \\end{aligned}"));
    std::vector<qreal> equals;
    for (const MathGlyphs& g : layout.box.glyphs) {
        // The lower limit "i=1" has an equals sign too, but in script size. Comparing the pixel
        // size with 20 leaves just the relation of each row.
        if (g.text == u"=" && g.font.pixelSize() == 20) {
            equals.push_back(g.origin.x());
        }
    }
    ASSERT_EQ(equals.size(), 2u);
    // The left sides of the two rows differ in content, so the signs coincide only if the column
    // is aligned to the wider one.
    EXPECT_NEAR(equals[0], equals[1], 0.01);
}

} // namespace
} // namespace velmora::math
