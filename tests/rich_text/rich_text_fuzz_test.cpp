// Mutated and truncated answers fed into the markdown document, and mutated formulas into the maths
// layout: each must build within the document's limits (or lay out, or show as written), never crash.
// The answers are the stand-in assistant's and the markdown tests' sample. Seeds are fixed, so a failure
// reproduces; it prints the input.

#include "answer_samples.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/math_layout.h"
#include "core/common/rich_text/rich_text_objects.h"
#include "core/theme/text_theme.h"
#include "discuss/assistant_answers.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

// These counts apply to each sample, so run time grows with the number of answers and formulas.
constexpr int kMutatedAnswers = 40;
constexpr int kTruncatedAnswers = 20;
constexpr int kMutatedFormulas = 40;
// Serves both as the text width for layout and as the width of the image drawn into, so the page
// fits the picture.
constexpr int kColumnWidth = 760;

// Carries either a markdown answer or a bare TeX formula. The name also feeds seedOf, so renaming
// a sample changes the mutations it gets.
struct Sample {
    std::string name; // letters, digits and underscores: it names the test
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sample.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.name;
}

// The stand-in writes its formulas between dollar signs, which the document shows as text; written
// "\(...\)" and "\[...\]" they reach the formula layout.
QString withTexDelimiters(const std::string& markdown)
{
    static const QRegularExpression display(QStringLiteral(R"(\$\$(.+?)\$\$)"));
    static const QRegularExpression inlineMath(QStringLiteral(R"(\$(.+?)\$)"));
    QString text = QString::fromStdString(markdown);
    // Double dollars must be replaced first. The single-dollar pattern would match "$$x$" within
    // "$$x$$" and turn it into "\\($x\\)$". Neither pattern crosses a line break, since the dot
    // does not match a newline here.
    text.replace(display, QStringLiteral("\\[\\1\\]"));
    text.replace(inlineMath, QStringLiteral("\\(\\1\\)"));
    return text;
}

std::vector<Sample> answers()
{
    std::vector<Sample> samples = {{"sample_answer", QString::fromUtf8(kSampleAnswer)}};
    for (const char* lang : {"en", "fr"}) {
        // Numbering restarts for each language, and the language prefix keeps the names unique:
        // en_answer_1, fr_answer_1.
        int number = 0;
        for (const standin::AssistantAnswer& answer : standin::assistantAnswers(lang)) {
            samples.push_back({std::string(lang) + "_answer_" + std::to_string(++number), withTexDelimiters(answer.markdown)});
        }
    }
    return samples;
}

// Every formula of the answers, and a few forms they leave out.
std::vector<Sample> formulas()
{
    // These go in before the extracted formulas and are not entered in the set of seen TeX, which
    // only removes repeats among the answers.
    std::vector<Sample> samples = {
        {"matrix", QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}")},
        {"cases", QStringLiteral("f(x) = \\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases}")},
        {"aligned", QStringLiteral("\\begin{aligned} a &= b + c \\\\ &= d \\end{aligned}")},
        {"fonts", QStringLiteral("\\text{if } \\alpha \\in \\mathbb{R}, \\mathcal{L}(\\theta) = \\hat{y}")},
        {"roots", QStringLiteral("\\sqrt[3]{8} = \\frac12 \\binom nk \\left( \\frac{a}{b} \\right)^2 x''")},
    };
    // Has one capture group for each kind of delimiter. The lazy match stops at the first closing
    // delimiter, and the option lets a formula run over several lines.
    static const QRegularExpression formula(QStringLiteral(R"(\\\((.+?)\\\)|\\\[(.+?)\\\])"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QSet<QString> seen;
    for (const Sample& answer : answers()) {
        int number = 0;
        for (auto it = formula.globalMatch(answer.text); it.hasNext();) {
            const auto match = it.next();
            // Only one group takes part in a match, and it holds at least one character, so an
            // empty first group means that the second one matched.
            const QString tex = (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1)).trimmed();
            if (!seen.contains(tex)) {
                seen.insert(tex);
                // The number advances only for a formula not seen before, and restarts for each
                // answer, whose name is the prefix.
                samples.push_back({answer.name + "_formula_" + std::to_string(++number), tex});
            }
        }
    }
    return samples;
}

// FNV-1a: a seed per sample that stays the same from run to run.
std::uint64_t seedOf(const std::string& name, std::uint64_t salt)
{
    // The salt is mixed into the starting value so that tests sharing a sample draw different
    // sequences: 1 for mutated answers, 2 for truncated ones, 3 for formulas.
    std::uint64_t hash = 14695981039346656037ull ^ salt;
    for (const char c : name) {
        // The cast matters where char is signed: a negative value would be sign-extended and alter
        // the upper bits as well, giving other seeds on other platforms. The product wraps modulo
        // 2^64, which is well defined for unsigned integers.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string shown(const QString& input)
{
    const std::string text = input.toStdString();
    // Keeps failure messages readable. The limit counts UTF-8 bytes, not characters, so the cut
    // can fall inside a character.
    return text.size() > 600 ? text.substr(0, 600) + "..." : text;
}

// Holds one random sequence that every draw advances, so the n-th result depends on all the calls
// before it. Adding, removing or reordering a draw changes each later input of that test.
class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<QString> tokens) : random_(seed), tokens_(std::move(tokens)) {}

    // Gives 0 to bound - 1, so bound must be at least 1; callers add 1 to a text size, which may
    // be zero. The engine's sequence is fixed by the standard, but the distribution's mapping is
    // left to the library, so another standard library may yield other inputs.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    // A few random changes anywhere in the text: a token of the syntax put in, a piece taken out or
    // repeated, a line opened with a block marker, a character replaced by one the builders treat apart,
    // braces taken away, two characters swapped.
    QString mutate(QString text)
    {
        // Makes one to six changes, each applied to the result of the one before. The text is
        // taken by value, so the caller's sample stays as it was.
        for (int changes = 1 + below(6); changes > 0; --changes) {
            // Drawn afresh each round because the length changes. The position may equal the size,
            // which lets insertions append and keeps an empty text valid.
            const qsizetype at = below(int(text.size()) + 1);
            switch (below(8)) {
            case 0:
                text.insert(at, token());
                break;
            case 1:
                // A count that runs past the end is clipped by QString, and at the very end
                // nothing is removed.
                text.remove(at, 1 + below(16));
                break;
            case 2: {
                const QString piece = text.mid(at, 1 + below(64));
                // The copies go in front of the original piece, so it then stands two to nine
                // times in a row. At the end of the text the piece is empty and nothing changes.
                text.insert(at, piece.repeated(1 + below(8)));
                break;
            }
            case 3:
                // The newline comes first so that the marker opens a line, and whatever followed
                // the position becomes the content of that block.
                text.insert(at, u'\n' + kLineStarts[below(int(std::size(kLineStarts)))]);
                break;
            case 4:
                if (at < text.size()) {
                    text[at] = kOddCharacters[below(int(std::size(kOddCharacters)))];
                }
                break;
            case 5:
                // Unlike the single token of case 0, up to 300 copies in a row build long chains
                // such as repeated "\\sqrt", which press on the nesting limits.
                text.insert(at, token().repeated(1 + below(300)));
                break;
            case 6: {
                // A braced argument loses its braces.
                const qsizetype open = text.indexOf(u'{', at);
                const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
                // Both indexes are -1 when no opening brace follows, and close alone is -1 when
                // none closes, so either way nothing is removed. The closing brace goes first
                // because removing the opening one would shift its index. The first closing brace
                // after the opening one is taken, not the matching one: "{a{b}}" becomes "a{b}".
                if (close > open) {
                    text.remove(close, 1);
                    text.remove(open, 1);
                }
                break;
            }
            default:
                // Needs a character after the position. The swap may break a command, as "\\frac"
                // to "f\\rac", or reverse a surrogate pair.
                if (at + 1 < text.size()) {
                    std::swap(text[at], text[at + 1]);
                }
                break;
            }
        }
        return text;
    }

    // Keeps from nothing up to the whole text. The cut counts UTF-16 units, so it can fall inside
    // a surrogate pair as well as inside a marker.
    QString truncated(const QString& text) { return text.left(below(int(text.size()) + 1)); }

private:
    QString token() { return tokens_[size_t(below(int(tokens_.size())))]; }

    // Block markers, and items left empty or opened by another block.
    static inline const QString kLineStarts[] = {
        QStringLiteral("- "),   QStringLiteral("1. "),  QStringLiteral("> "),    QStringLiteral("# "),
        QStringLiteral("* "),   QStringLiteral("| a | b |\n"), QStringLiteral("~~~\n"), QStringLiteral("    "),
        QStringLiteral("[x] "), QStringLiteral("---\n"), QStringLiteral("\n"),   QStringLiteral("2) "),
        QStringLiteral("-\n"),  QStringLiteral("1.\n"), QStringLiteral("- # "), QStringLiteral("3. ~~~\n"),
    };
    // The surrogates 0xD83D and 0xDE00 are put in singly, so the text can hold half a pair. The
    // object replacement character is the one Qt uses in a document's text for embedded objects.
    static inline const QChar kOddCharacters[] = {
        QChar(0), QChar(QChar::ObjectReplacementCharacter), QChar(0xE000), QChar(0xE001), QChar(0xE002),
        QChar(0xE003), QChar(0xD83D), QChar(0xDE00), QChar(u'\t'), QChar(QChar::LineSeparator), QChar(0x200B),
    };

    std::mt19937_64 random_;
    std::vector<QString> tokens_;
};

// Opening and closing halves are separate tokens, so an insertion can leave a construct open,
// close one that never began or cross two of them.
const std::vector<QString> kMarkdownTokens = {
    QStringLiteral("*"),       QStringLiteral("**"),        QStringLiteral("_"),        QStringLiteral("~~"),
    QStringLiteral("`"),       QStringLiteral("```"),       QStringLiteral("["),        QStringLiteral("]("),
    QStringLiteral(")"),       QStringLiteral("!["),        QStringLiteral("[1]"),      QStringLiteral("【1†source】"),
    QStringLiteral("|"),       QStringLiteral("\n"),        QStringLiteral("\n\n"),     QStringLiteral("  \n"),
    QStringLiteral("&amp;"),   QStringLiteral("&#x0;"),     QStringLiteral("<b>"),      QStringLiteral("\\("),
    QStringLiteral("\\)"),     QStringLiteral("\\["),       QStringLiteral("\\]"),      QStringLiteral("\\begin{aligned}"),
    QStringLiteral("\\end{aligned}"), QStringLiteral("\\frac"), QStringLiteral("research_report"), QStringLiteral("⸻"),
    QStringLiteral("(x) "),    QStringLiteral("\\"),        QStringLiteral("-"),        QStringLiteral("1."),
};

// Several entries end where an argument is due, such as "\\sum_" or "\\text{", so they swallow
// whatever follows. Environment starts and ends are separate, which allows mismatched pairs.
const std::vector<QString> kTexTokens = {
    QStringLiteral("\\frac"),  QStringLiteral("\\sqrt"),   QStringLiteral("\\binom"),  QStringLiteral("{"),
    QStringLiteral("}"),       QStringLiteral("^"),        QStringLiteral("_"),        QStringLiteral("'"),
    QStringLiteral("\\left("), QStringLiteral("\\right)"), QStringLiteral("\\left."),  QStringLiteral("&"),
    QStringLiteral("\\\\"),    QStringLiteral("\\hat"),    QStringLiteral("\\text{"),  QStringLiteral("\\mathbf"),
    QStringLiteral("["),       QStringLiteral("]"),        QStringLiteral("\\"),       QStringLiteral("\\displaystyle"),
    QStringLiteral("\\big("),  QStringLiteral("\\not"),    QStringLiteral("\\operatorname{"), QStringLiteral("\\sum_"),
    QStringLiteral("\\int^"),  QStringLiteral("%"),        QStringLiteral("\\begin{pmatrix}"), QStringLiteral("\\end{pmatrix}"),
    QStringLiteral("\\begin{array}{lc}"), QStringLiteral("\\end{array}"), QStringLiteral("\\foo"), QStringLiteral("x"),
    QStringLiteral("1"),       QStringLiteral("\\limits"), QStringLiteral("\\overline"), QStringLiteral("\\begin{cases}"),
};

bool isFinite(const math::MathBox& box)
{
    // Only the width must not be negative. Ascent and descent may be, as for a box that lies
    // wholly on one side of the baseline.
    return std::isfinite(box.width) && std::isfinite(box.ascent) && std::isfinite(box.descent) && box.width >= 0;
}

// Builds the answer as the conversation shows it, laid out and drawn, and checks what it holds.
void feedAnswer(const QString& input)
{
    QTextDocument document;
    MarkdownDocument::build(document, input, RichTextStyle::of(AppTheme::light(), textTheme().bodyMedium));
    document.setTextWidth(kColumnWidth);
    // Asking for the size makes Qt lay the document out at the width just set, so the checks below
    // see a finished layout.
    const QSizeF size = document.size();
    // A failed ASSERT leaves only this function, so the calling test goes on with its next input.
    ASSERT_TRUE(std::isfinite(size.height()) && size.height() >= 0) << shown(input);
    EXPECT_LE(document.blockCount(), MarkdownDocument::kMaxBlocks + 2) << shown(input);
    // characterCount includes a separator for each block, hence the block limit in the sum. The
    // quotient allows one further character for every kMaxUnbrokenRun characters of text.
    EXPECT_LE(document.characterCount(), MarkdownDocument::kMaxLength + MarkdownDocument::kMaxBlocks +
                                             MarkdownDocument::kMaxLength / MarkdownDocument::kMaxUnbrokenRun + 2)
        << shown(input);
    // Every formula the text shows is one the document holds.
    const auto& formulas = RichTextObjects::of(document).formulas();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() == RichTextObjects::math) {
                // The cast turns a negative index into a huge one, so a single comparison covers
                // both ends of the range.
                EXPECT_LT(size_t(format.intProperty(RichTextObjects::mathIndex)), formulas.size()) << shown(input);
            }
        }
    }
    for (const math::MathLayout& formula : formulas) {
        EXPECT_TRUE(isFinite(formula.box)) << shown(input);
    }
    // The height is capped so that a very long answer does not ask for an enormous image; only its
    // top is drawn then. The added pixel keeps the image valid when the document has no height. No
    // pixel is inspected: drawing merely has to complete.
    QImage picture(kColumnWidth, int(std::min<qreal>(size.height(), 2000)) + 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    document.drawContents(&painter, QRectF(QPointF(0, 0), picture.size()));
}

class AnswerFuzz : public ::testing::TestWithParam<Sample> {};

TEST_P(AnswerFuzz, MutatedAnswersBuildWithinTheLimits)
{
    const Sample& sample = GetParam();
    // The unchanged sample goes first, so a failure there points at the sample and not at a
    // mutation.
    feedAnswer(sample.text);
    Mutator mutator(seedOf(sample.name, 1), kMarkdownTokens);
    for (int i = 0; i < kMutatedAnswers; ++i) {
        // Each mutation starts again from the original sample, so damage does not build up over
        // the loop.
        feedAnswer(mutator.mutate(sample.text));
    }
}

TEST_P(AnswerFuzz, TruncatedAnswersBuild)
{
    const Sample& sample = GetParam();
    // Truncation uses just the random numbers; the tokens are passed because the constructor
    // requires them.
    Mutator mutator(seedOf(sample.name, 2), kMarkdownTokens);
    for (int i = 0; i < kTruncatedAnswers; ++i) {
        feedAnswer(mutator.truncated(sample.text));
    }
}

// The sample's name becomes the test's name, and GoogleTest refuses duplicates within a suite, so
// names from answers() must be unique.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerFuzz, ::testing::ValuesIn(answers()),
                         [](const ::testing::TestParamInfo<Sample>& info) { return info.param.name; });

class FormulaFuzz : public ::testing::TestWithParam<Sample> {};

// A formula lays out, or shows its whole TeX as written; what is drawn grows with the TeX, no faster.
TEST_P(FormulaFuzz, MutatedFormulasLayOutOrShowAsWritten)
{
    const Sample& sample = GetParam();
    Mutator mutator(seedOf(sample.name, 3), kTexTokens);
    // Counts layouts, not formulas: each input is tried in two styles, so the unchanged sample
    // adds at most 2. Requiring more than 2 at the end means that at least one mutation must lay
    // out too.
    int laidOut = 0;
    // The bound is inclusive because round 0 uses the sample unchanged, followed by
    // kMutatedFormulas mutations.
    for (int i = 0; i <= kMutatedFormulas; ++i) {
        const QString tex = i == 0 ? sample.text : mutator.mutate(sample.text);
        for (const bool display : {false, true}) {
            const math::MathLayout layout = math::layoutMath(tex, {.fontSize = 18, .display = display});
            EXPECT_TRUE(isFinite(layout.box)) << shown(tex);
            const math::MathBox& box = layout.box;
            // Guards against output that multiplies with nesting. The 7 characters of "\\frac12"
            // allow 32 items, and the constant 4 leaves room when a mutation has removed all the
            // text.
            EXPECT_LE(box.glyphs.size() + box.rules.size() + box.strokes.size(), size_t(4 * tex.size() + 4)) << shown(tex);
            for (const math::MathGlyphs& glyph : box.glyphs) {
                EXPECT_TRUE(std::isfinite(glyph.origin.x()) && std::isfinite(glyph.origin.y())) << shown(tex);
            }
            if (layout.shownAsSource) {
                // Stops the test before front() could be called on an empty list; the remaining
                // mutations of this sample are then not tried.
                ASSERT_EQ(box.glyphs.size(), 1u) << shown(tex);
                EXPECT_TRUE(box.glyphs.front().source);
            } else {
                ++laidOut;
            }
        }
    }
    // The sample itself lays out, and so do some of its mutations.
    EXPECT_GT(laidOut, 2);
}

// Because formulas() reads the answers, a new formula in an answer becomes a test of its own
// without any change here.
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaFuzz, ::testing::ValuesIn(formulas()),
                         [](const ::testing::TestParamInfo<Sample>& info) { return info.param.name; });

} // namespace
} // namespace velmora::test
