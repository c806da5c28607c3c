#pragma once

#include "core/common/rich_text/math_symbols.h"

#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace velmora::math {

struct MathNode;
using MathNodePtr = std::unique_ptr<MathNode>;
using MathList = std::vector<MathNodePtr>;

enum class MathStyle { display, text, script, scriptScript };

// One piece of a parsed formula.
struct MathNode {
    enum class Kind {
        atom,      // a symbol: text in a face, with its atom type
        bigOp,     // a large operator (\sum, \int)
        opName,    // an upright operator name (\sin, \lim, \operatorname)
        group,     // a braced list
        fraction,  // children: numerator, denominator
        root,      // children: body, optional index
        scripts,   // children: base, superscript or null, subscript or null
        leftRight, // children: body; open and close glyphs
        array,     // rows of cells; columns' alignments; open and close glyphs
        accent,    // children: body; the accent glyph, or an over- or underline
        space,     // em
        text,      // \text: words set in a face
        source,    // TeX the layout does not know, shown as written
        styleSet,  // \displaystyle and the like: the rest of the list in `style`
        bigDelim,  // \big( and the like: glyph at size `level` (1 to 4)
        rowBreak,  // "\\" inside an array or display
        columnBreak, // "&"
    };

    Kind kind;
    QString text;
    AtomType type = AtomType::ord;
    MathFace face = MathFace::main;
    MathList children;
    // Limits of a large operator or an operator name above and below in display style.
    bool limits = false;
    // fraction: draw the bar; accent: a line over (true) or under (false) the body when `text` is empty.
    bool flag = true;
    // fraction: forced style (\dfrac, \tfrac); styleSet: the style set.
    std::optional<MathStyle> style;
    // leftRight, array and binomials: the delimiters' glyphs (empty for none).
    QString open;
    QString close;
    // array: rows of cells; each cell a list.
    std::vector<std::vector<MathList>> rows;
    // array: per column "l", "c" or "r"; the space between columns in em; extra space between rows.
    QString columns;
    qreal columnGap = 1.0;
    qreal rowGap = 0;
    qreal em = 0;
    int level = 0;

    explicit MathNode(Kind k) : kind(k) {}
};

// The formula could not be read; its TeX is shown as written.
class MathSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a formula into a list of nodes. Unknown commands and environments become source nodes
// (listed in `unknown`); broken syntax and nesting deeper than the parser allows throw MathSyntaxError.
MathList parseMath(QStringView tex, QStringList& unknown);

} // namespace velmora::math
