/*
 * Turns a TeX string into a flat list of glyph runs, bars and strokes, and draws that list. The
 * entry point at the end has the parser build a node tree, lets Layout turn each node into a Box,
 * and flattens the nested boxes in one pass. Styles travel down the recursion as arguments and
 * sizes come back up in the boxes, so a parent measures its children before it places them. Layout
 * holds just the base font size, while glyph measurements are cached across formulas. Text that is
 * too long or fails to parse comes out as its own source in the typewriter face.
 */
#include "core/common/rich_text/math_layout.h"

#include "core/common/rich_text/math_parser.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace velmora::math {

// Shifts the painter to the baseline start, so that glyphs, rules and strokes are drawn with the
// coordinates the layout gave them. The outer save and restore hand the painter back with its
// font, pen, brush and transform as they were.
void MathBox::paint(QPainter& painter, QPointF origin, const QColor& color, const QColor& sourceColor) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    for (const MathGlyphs& glyph : glyphs) {
        painter.setFont(glyph.font);
        painter.setPen(glyph.source ? sourceColor : color);
        // A stretched glyph is moved to its origin before the scale is set, so the stretch acts
        // around its own baseline. Scaling first would stretch the position too: an origin at y =
        // -3 with scale 2 would land at -6.
        if (glyph.scaleY != 1) {
            painter.save();
            painter.translate(glyph.origin);
            painter.scale(1, glyph.scaleY);
            painter.drawText(QPointF(0, 0), glyph.text);
            painter.restore();
        } else {
            painter.drawText(glyph.origin, glyph.text);
        }
    }
    for (const QRectF& rule : rules) {
        painter.fillRect(rule, color);
    }
    for (const MathStroke& stroke : strokes) {
        painter.setPen(QPen(color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush, and a brush left by the caller would fill
        // the area of the open path.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke.path);
    }
    painter.restore();
}

namespace {

// TeX's constants for the placement of scripts, fractions and roots, in em of the current size.
constexpr qreal kAxisHeight = 0.25;
// At 16 pixels this gives 0.64 of a pixel, which rule() raises to a whole one.
constexpr qreal kRuleThickness = 0.04;
// Sets the room above a radicand in display style and how near scripts may come to the baseline.
constexpr qreal kXHeight = 0.431;
// Added to the width after a base with scripts at its side, so that the next atom does not touch
// them.
constexpr qreal kScriptSpace = 0.05;
// Counted in UTF-16 units. Longer text is not parsed at all but shown as its source.
constexpr int kMaxTexLength = 4000;

// The ink of a run of glyphs: its advance and how far it reaches above (negative) and below the baseline.
struct Ink {
    qreal advance;
    qreal top;
    qreal bottom;
};

// Returns the advance together with the real extent of the ink, from the cache when the same font
// and text were measured before. The cache is shared by all layouts and has no lock, so layouts
// must run one at a time.
Ink measure(const QFont& font, const QString& text)
{
    // Formulas repeat the same few glyphs; measuring shapes text, which is the layout's main cost.
    static QHash<QString, Ink> cache;
    QString key = font.family();
    key += QString::number(font.pixelSize());
    key += font.bold() ? u'b' : u'n';
    key += font.italic() ? u'i' : u'n';
    // A control character closes the font's part of the key, so that the digits and letters of the
    // text cannot run into it.
    key += u'\x1f';
    key += text;
    if (const auto found = cache.constFind(key); found != cache.cend()) {
        return *found;
    }
    const QFontMetricsF metrics(font);
    // The tight rectangle follows the ink of these glyphs. The font's line height would be the
    // same for a low and a tall letter, and fractions, scripts and fences would then stand too far
    // apart.
    const QRectF ink = metrics.tightBoundingRect(text);
    const Ink measured{metrics.horizontalAdvance(text), ink.top(), ink.bottom()};
    // The whole cache is dropped once it holds more than 8192 entries. That costs measuring again
    // but changes no result, and keeps memory bounded.
    if (cache.size() > 8192) {
        cache.clear();
    }
    cache.insert(key, measured);
    return measured;
}

// A box while the formula is laid out: its size, what it draws itself and the boxes placed in it. A
// placed box is moved in, never copied, and the drawing lists are filled once at the end
// (flattenInto): a formula nested deeply costs no more than its pieces.
struct Placed;

struct Box {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    std::vector<MathGlyphs> glyphs;
    std::vector<QRectF> rules;
    std::vector<MathStroke> strokes;
    // Placed is still incomplete here, which std::vector allows as long as the type is complete
    // before a member of the vector is used. This is why the two methods are defined below Placed.
    std::vector<Placed> children;

    // Puts `child` with its baseline start at (x, -raise) of this box, and grows this box to hold it.
    void place(Box child, qreal x, qreal raise);

    // Adds what this box and the boxes in it draw to `out`, moved by `offset`.
    void flattenInto(MathBox& out, QPointF offset) const;
};

struct Placed {
    QPointF offset;
    Box box;
};

// A raise counts upwards while offsets grow downwards, hence the changed sign. A child with ascent
// 8 and descent 2 raised by 5 reaches 13 above the baseline and ends 3 above it: the parent's
// ascent becomes at least 13, and a descent of 0 stays 0. The size can grow here but not shrink,
// so callers that need another width set it afterwards.
void Box::place(Box child, qreal x, qreal raise)
{
    width = std::max(width, x + child.width);
    ascent = std::max(ascent, child.ascent + raise);
    descent = std::max(descent, child.descent - raise);
    children.push_back({QPointF(x, -raise), std::move(child)});
}

// Offsets add up on the way down: a child at (10, -4) inside a box at (5, 0) draws from (15, -4).
// The box's own drawings go into the lists before those of its children. The recursion is as deep
// as the boxes are nested, which the parser's depth limit bounds.
void Box::flattenInto(MathBox& out, QPointF offset) const
{
    for (MathGlyphs glyph : glyphs) {
        glyph.origin += offset;
        out.glyphs.push_back(std::move(glyph));
    }
    for (const QRectF& rule : rules) {
        out.rules.push_back(rule.translated(offset));
    }
    for (MathStroke stroke : strokes) {
        stroke.path.translate(offset);
        out.strokes.push_back(std::move(stroke));
    }
    for (const Placed& child : children) {
        child.box.flattenInto(out, offset + child.offset);
    }
}

// The walk starts at offset (0, 0), so the finished coordinates are relative to the baseline start
// of the outermost box.
MathBox flattened(const Box& box)
{
    MathBox out;
    out.width = box.width;
    out.ascent = box.ascent;
    out.descent = box.descent;
    box.flattenInto(out, {0, 0});
    return out;
}

// The extents are clamped at zero so that the box includes its baseline. Ink from -7 to -4, as of
// a raised mark, gives ascent 7 and descent 0 rather than -4. `source` picks the muted colour when
// painting.
Box glyphBox(const QString& text, const QFont& font, bool source = false)
{
    Box box;
    const Ink ink = measure(font, text);
    box.width = ink.advance;
    box.ascent = std::max<qreal>(-ink.top, 0);
    box.descent = std::max<qreal>(ink.bottom, 0);
    box.glyphs.push_back({text, font, {0, 0}, 1, source});
    return box;
}

// Script-script is the smallest style, so scripts nested deeper than that keep its size.
MathStyle scriptOf(MathStyle style)
{
    return style == MathStyle::display || style == MathStyle::text ? MathStyle::script : MathStyle::scriptScript;
}

// Goes one style down, stopping at script-script. Display and text share one font size, so the
// parts of a display fraction are as large as the letters around it, while those of a text
// fraction shrink.
MathStyle fractionPartOf(MathStyle style)
{
    switch (style) {
    case MathStyle::display:
        return MathStyle::text;
    case MathStyle::text:
        return MathStyle::script;
    default:
        return MathStyle::scriptScript;
    }
}

bool isScript(MathStyle style)
{
    return style == MathStyle::script || style == MathStyle::scriptScript;
}

// TeX's spaces between atoms, in eighteenths of an em: rows are the left atom's type, columns the
// right one's, in the order ord, op, bin, rel, open, close, punct, inner. A negative value is only
// used outside scripts.
constexpr std::array<std::array<int, 8>, 8> kSpacing = {{
    {0, 3, -4, -5, 0, 0, 0, -3},
    {3, 3, 0, -5, 0, 0, 0, -3},
    {-4, -4, 0, 0, -4, 0, 0, -4},
    {-5, -5, 0, 0, -5, 0, 0, -5},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, -4, -5, 0, 0, 0, -3},
    {-3, -3, 0, -3, -3, -3, -3, -3},
    {-3, 3, -4, -5, -3, 0, -3, -3},
}};

// Each method takes a node and a style and returns a finished box, and methods for compound nodes
// call list or layout for their parts. As nothing but the base size is kept, a node can be laid
// out at any point and in any style.
class Layout {
public:
    explicit Layout(qreal fontSize) : base_(fontSize) {}

    // Sets nodes side by side in two passes: the first settles the atoms' types, the second places
    // the boxes with the spaces those types call for. The items must not be null past the test for
    // row breaks, which holds because the parser drops commands that yield nothing.
    Box list(std::span<const MathNodePtr> items, MathStyle style)
    {
        // Rows go to gathered, which calls back here with the pieces between the breaks. Those
        // hold no break of their own at this level, so the recursion ends.
        if (std::any_of(items.begin(), items.end(),
                        [](const MathNodePtr& item) { return item && item->kind == MathNode::Kind::rowBreak; })) {
            return gathered(items, style);
        }
        // The atoms' types first: an operation sign with no operand on one side is an ordinary symbol
        // ("-x", "(+1", "x+").
        std::vector<std::optional<AtomType>> types;
        std::optional<AtomType> previous;
        for (const MathNodePtr& item : items) {
            std::optional<AtomType> type = typeOf(*item);
            // `previous` already holds the corrected type of the atom before. In "a+-b" the "+"
            // stays an operation and the "-" after it becomes ordinary, so it sits close to the b
            // as a sign.
            if (type == AtomType::bin && (!previous || *previous == AtomType::bin || *previous == AtomType::op ||
                                          *previous == AtomType::rel || *previous == AtomType::open ||
                                          *previous == AtomType::punct)) {
                type = AtomType::ord;
            }
            // The sign before this atom turns out to have no right operand, as in "(x+)". Its
            // entry is the last one with a type, so the walk back skips the empty entries of
            // spaces and style switches.
            if (type && previous == AtomType::bin &&
                (*type == AtomType::rel || *type == AtomType::close || *type == AtomType::punct)) {
                for (auto it = types.rbegin(); it != types.rend(); ++it) {
                    if (*it) {
                        *it = AtomType::ord;
                        break;
                    }
                }
            }
            // Items without a type get an empty entry as well, because the second pass reads
            // types[i] for items[i].
            types.push_back(type);
            if (type) {
                previous = type;
            }
        }
        // The row ended on an operation sign, which no later atom could correct in the loop.
        if (previous == AtomType::bin) {
            for (auto it = types.rbegin(); it != types.rend(); ++it) {
                if (*it) {
                    *it = AtomType::ord;
                    break;
                }
            }
        }

        Box box;
        // Points into `types`, which must not grow from here on, or the pointer would dangle.
        const std::optional<AtomType>* left = nullptr; // the type of the last atom placed
        for (size_t i = 0; i < items.size(); ++i) {
            const MathNode& item = *items[i];
            // `style` is this call's own copy, so a switch holds for the rest of this list and
            // ends with the group around it.
            if (item.kind == MathNode::Kind::styleSet) {
                style = *item.style;
                continue;
            }
            if (item.kind == MathNode::Kind::columnBreak) {
                continue; // an "&" outside an array: nothing to align to
            }
            // Widening the box moves the place where the next one starts. The space is measured in
            // the style in force now, after any switch between the two atoms.
            if (left && types[i]) {
                box.width += spaceBetween(**left, *types[i], style);
            }
            box.place(layout(item, style), box.width, 0);
            // A space or another untyped item leaves `left` as it is, so the atoms on its two
            // sides still get their usual spacing in addition.
            if (types[i]) {
                left = &types[i];
            }
        }
        return box;
    }

private:
    // A base of 16 pixels gives 11.2 for scripts and 8 for scripts of scripts.
    qreal em(MathStyle style) const
    {
        switch (style) {
        case MathStyle::script:
            return base_ * 0.7;
        case MathStyle::scriptScript:
            return base_ * 0.5;
        default:
            return base_;
        }
    }

    // Bars keep at least one pixel so that they do not fade in small formulas. At 50 pixels the
    // thickness is 2.
    qreal rule(MathStyle style) const { return std::max(kRuleThickness * em(style), 1.0); }

    // The enum values index the table directly, so AtomType must keep the table's order. An
    // ordinary atom before a relation has -5: at 18 pixels that is 5 pixels in display or text
    // style and nothing in scripts. Positive entries apply in scripts too.
    qreal spaceBetween(AtomType left, AtomType right, MathStyle style) const
    {
        const int value = kSpacing[size_t(left)][size_t(right)];
        if (value < 0 && isScript(style)) {
            return 0;
        }
        return std::abs(value) / 18.0 * em(style);
    }

    // An empty result means that the item takes no part in spacing. A base with scripts is spaced
    // like the base alone, so a sum with limits still counts as an operator.
    static std::optional<AtomType> typeOf(const MathNode& item)
    {
        switch (item.kind) {
        case MathNode::Kind::atom:
        case MathNode::Kind::bigOp:
        case MathNode::Kind::opName:
        case MathNode::Kind::bigDelim:
            return item.type;
        case MathNode::Kind::scripts:
            return item.children[0] ? typeOf(*item.children[0]) : AtomType::ord;
        case MathNode::Kind::fraction:
        case MathNode::Kind::leftRight:
            return AtomType::inner;
        case MathNode::Kind::space:
        case MathNode::Kind::styleSet:
        case MathNode::Kind::rowBreak:
        case MathNode::Kind::columnBreak:
            return std::nullopt;
        default:
            return AtomType::ord;
        }
    }

    // Chooses the method for the node's kind. Groups go back to list, which is where the recursion
    // closes.
    Box layout(const MathNode& item, MathStyle style)
    {
        switch (item.kind) {
        case MathNode::Kind::atom:
            return glyphBox(item.text, mathFont(item.face, em(style)));
        case MathNode::Kind::bigOp:
            return bigOperator(item, style);
        case MathNode::Kind::opName:
            return glyphBox(item.text, mathFont(MathFace::main, em(style)));
        case MathNode::Kind::group:
            return list(item.children, style);
        case MathNode::Kind::fraction:
            return fraction(item, style);
        case MathNode::Kind::root:
            return root(item, style);
        case MathNode::Kind::scripts:
            return scripts(item, style);
        case MathNode::Kind::leftRight:
            return leftRight(item, style);
        case MathNode::Kind::array:
            return array(item, style);
        case MathNode::Kind::accent:
            return accent(item, style);
        case MathNode::Kind::space: {
            Box space;
            space.width = item.em * em(style);
            return space;
        }
        case MathNode::Kind::text:
            return glyphBox(item.text, mathFont(item.face, em(style)));
        case MathNode::Kind::source:
            return glyphBox(item.text, mathFont(MathFace::typewriter, em(style) * 0.9), true);
        case MathNode::Kind::bigDelim:
            // Levels 1 to 4 ask for heights of 1.2, 1.55, 1.9 and 2.25 em, whatever stands beside
            // the delimiter.
            return delimiter(item.text, em(style) * (0.85 + 0.35 * item.level), style);
        // Nodes with nothing to draw, such as a style switch taken alone as an argument, give an
        // empty box.
        default:
            return {};
        }
    }

    // A large operator, centred on the axis; in display style a size larger.
    Box bigOperator(const MathNode& item, MathStyle style)
    {
        const MathFace face = style == MathStyle::display ? MathFace::size2
                              : isScript(style)           ? MathFace::main
                                                          : MathFace::size1;
        Box glyph = glyphBox(item.text, mathFont(face, em(style)));
        // (ascent - descent) / 2 is how far the glyph's middle lies above its baseline. With size
        // 16, ascent 16 and descent 0 the middle is at 8 and the axis at 4, so the glyph is
        // lowered by 4. Wrapping it in a second box gives the caller the extents after the shift,
        // which the limits rely on.
        const qreal raise = kAxisHeight * em(style) - (glyph.ascent - glyph.descent) / 2;
        Box box;
        box.place(std::move(glyph), 0, raise);
        return box;
    }

    // Each part is one argument: a braced group or a single token ("\frac12", "\frac\sqrt x y").
    Box fraction(const MathNode& item, MathStyle style)
    {
        // A style fixed by the command wins over the surrounding one and sets the sizes of the
        // bar, gaps and fences as well.
        const MathStyle own = item.style.value_or(style);
        const MathStyle part = fractionPartOf(own);
        Box numerator = layout(*item.children[0], part);
        Box denominator = layout(*item.children[1], part);
        const qreal size = em(own);
        const qreal thickness = rule(own);
        const bool display = own == MathStyle::display;
        // The flag says whether there is a bar. Without one the parts need more room between them,
        // since nothing else separates them.
        const qreal clearance = item.flag ? (display ? 3 : 1) * thickness : (display ? 7 : 3) * thickness;
        const qreal axis = kAxisHeight * size;
        // The numerator gets its standard shift unless it hangs too low. In display style at 16
        // pixels, with thickness 1, clearance 3 and a numerator descent of 4, the second term is 4
        // + 0.5 + 3 + 4 = 11.5 and beats 10.832.
        const qreal up = std::max((display ? 0.677 : 0.394) * size, axis + thickness / 2 + clearance + numerator.descent);
        // The same for the denominator, measured downwards, where the axis height is room gained.
        // With an ascent of 11 the need is 11 + 3 + 0.5 - 4 = 10.5, so the standard 10.976 holds.
        const qreal down =
            std::max((display ? 0.686 : 0.345) * size, denominator.ascent + clearance + thickness / 2 - axis);
        const qreal pad = 0.12 * size;
        const qreal width = std::max(numerator.width, denominator.width) + 2 * pad;
        const qreal numeratorX = (width - numerator.width) / 2;
        const qreal denominatorX = (width - denominator.width) / 2;

        Box box;
        box.place(std::move(numerator), numeratorX, up);
        box.place(std::move(denominator), denominatorX, -down);
        if (item.flag) {
            // The rectangle is given by its top edge, half a thickness above the axis. It starts
            // at half the padding, so the bar sticks out by that much on both sides of the wider
            // part.
            box.rules.emplace_back(pad / 2, -(axis + thickness / 2), width - pad, thickness);
        }
        // Placing the parts reached only to the right edge of the wider one; this adds the padding
        // behind it.
        box.width = width;
        if (item.open.isEmpty()) {
            return box;
        }
        return fenced(std::move(box), item.open, item.close, own);
    }

    // The box between two delimiters tall enough to enclose it around the axis.
    Box fenced(Box inner, const QString& open, const QString& close, MathStyle style)
    {
        // Fences are symmetric about the axis, so the side reaching farther from it sets the
        // height. They may fall short of the content by the smaller of 9.9 percent and half an em:
        // at 16 pixels a reach of 20 asks for 36.04, a reach of 50 for 92.
        const qreal axis = kAxisHeight * em(style);
        const qreal reach = std::max(inner.ascent - axis, inner.descent + axis);
        const qreal height = std::max(2 * reach * 0.901, 2 * reach - 0.5 * em(style));
        Box box;
        // An empty string means no fence on that side, and it takes no room.
        if (!open.isEmpty()) {
            box.place(delimiter(open, height, style), 0, 0);
        }
        box.place(std::move(inner), box.width, 0);
        if (!close.isEmpty()) {
            box.place(delimiter(close, height, style), box.width, 0);
        }
        return box;
    }

    // A delimiter at least `height` tall, centred on the axis: the smallest face that reaches it, or the
    // largest one stretched.
    Box delimiter(const QString& glyph, qreal height, MathStyle style)
    {
        static constexpr std::array<MathFace, 5> kFaces = {MathFace::main, MathFace::size1, MathFace::size2,
                                                           MathFace::size3, MathFace::size4};
        const qreal size = em(style);
        QFont font;
        Ink ink{};
        qreal scale = 1;
        // The faces run from small to large. If none is tall enough, font and ink are left at the
        // last one, which is then stretched.
        for (const MathFace face : kFaces) {
            font = mathFont(face, size);
            ink = measure(font, glyph);
            if (ink.bottom - ink.top >= height) {
                break;
            }
        }
        // A glyph without ink has height 0 and must not be divided by. Otherwise a wanted height
        // of 60 with 48 reached gives a scale of 1.25.
        if (const qreal reached = ink.bottom - ink.top; reached > 0 && reached < height) {
            scale = height / reached;
        }
        const qreal axis = kAxisHeight * size;
        // The middle of the ink, scaled about the baseline, is brought onto the axis. Ink from -12
        // to 4 has its middle 4 above the baseline; with the axis also at 4 the raise is 0, and
        // ascent and descent are 12 and 4.
        const qreal raise = axis + (ink.top + ink.bottom) / 2 * scale;
        Box box;
        box.width = ink.advance;
        box.ascent = raise - ink.top * scale;
        box.descent = ink.bottom * scale - raise;
        box.glyphs.push_back({glyph, font, {0, -raise}, scale, false});
        return box;
    }

    Box leftRight(const MathNode& item, MathStyle style)
    {
        return fenced(list(item.children[0]->children, style), item.open, item.close, style);
    }

    // The sign is drawn, not set from a font: three strokes for the hook and a rule for the roof,
    // sized from the body, which is therefore laid out first.
    Box root(const MathNode& item, MathStyle style)
    {
        Box body = layout(*item.children[0], style);
        const qreal size = em(style);
        const qreal thickness = rule(style);
        const qreal phi = style == MathStyle::display ? kXHeight * size : thickness;
        // Display style leaves more air under the roof: at 16 pixels about 2.72, against 1.25 in
        // the other styles.
        const qreal clearance = thickness + phi / 4;
        // `top` is the roof's centre line above the baseline and `bottom` the foot of the sign
        // below it.
        const qreal top = body.ascent + clearance + thickness / 2;
        const qreal bottom = std::max(body.descent, 0.0) + 0.1 * size;
        const qreal total = top + bottom;

        Box index;
        if (item.children[1]) {
            index = list(item.children[1]->children, MathStyle::scriptScript);
        }
        const qreal surd = 0.75 * size;
        // An index may overlap the first 0.35 em of the sign, and a wider one pushes the sign to
        // the right. At 16 pixels an index 10 wide shifts it by 4.4.
        const qreal shift = std::max(0.0, index.width - 0.35 * size);

        Box box;
        if (item.children[1]) {
            // Puts the index's lower edge at 60 percent of the sign's height, counted from its
            // foot.
            const qreal raise = -bottom + 0.6 * total + index.descent;
            box.place(std::move(index), 0, raise);
        }
        const qreal x0 = shift;
        // The hook starts 0.45 em above the foot, or lower over a flat body so that it stays under
        // the middle of the sign.
        const qreal tickY = bottom - std::min(0.45 * size, total * 0.45);
        // The strokes are separate paths because each has one pen width, and the middle one is
        // twice as thick.
        QPainterPath tick;
        tick.moveTo(x0 + 0.04 * size, tickY + 0.04 * size);
        tick.lineTo(x0 + 0.16 * size, tickY - 0.04 * size);
        QPainterPath down;
        down.moveTo(x0 + 0.16 * size, tickY - 0.04 * size);
        down.lineTo(x0 + 0.36 * size, bottom);
        QPainterPath up;
        up.moveTo(x0 + 0.36 * size, bottom);
        up.lineTo(x0 + surd, -top);
        box.strokes.push_back({tick, thickness * 1.2});
        box.strokes.push_back({down, thickness * 2.4});
        box.strokes.push_back({up, thickness * 1.2});
        const qreal bodyX = x0 + surd + 0.05 * size;
        // Read before the body is moved into the box, since the roof and the total width still
        // need it.
        const qreal bodyWidth = body.width;
        box.rules.emplace_back(x0 + surd, -top - thickness / 2, bodyWidth + 0.1 * size, thickness);
        box.place(std::move(body), bodyX, 0);
        box.width = bodyX + bodyWidth + 0.1 * size;
        // place counts child boxes but not strokes and rules, so the sign's own extent is added by
        // hand. An index that reaches higher keeps its ascent.
        box.ascent = std::max(box.ascent, top + thickness / 2);
        box.descent = std::max(box.descent, bottom + thickness);
        return box;
    }

    // Outside display style the same operator gets its scripts at the side, which keeps lines of
    // text low.
    static bool limitsAboveBelow(const MathNode& base, MathStyle style)
    {
        return (base.kind == MathNode::Kind::bigOp || base.kind == MathNode::Kind::opName) && base.limits &&
               style == MathStyle::display;
    }

    // The children are base, superscript and subscript in that order. Either script may be null,
    // the base may not.
    Box scripts(const MathNode& item, MathStyle style)
    {
        const MathNode* baseNode = item.children[0].get();
        const MathNode* supNode = item.children[1].get();
        const MathNode* subNode = item.children[2].get();
        const MathStyle small = scriptOf(style);
        Box base = layout(*baseNode, style);
        std::optional<Box> sup = supNode ? std::optional(layout(*supNode, small)) : std::nullopt;
        std::optional<Box> sub = subNode ? std::optional(layout(*subNode, small)) : std::nullopt;
        const qreal size = em(style);

        if (limitsAboveBelow(*baseNode, style)) {
            const qreal width = std::max({base.width, sup ? sup->width : 0, sub ? sub->width : 0});
            const qreal baseAscent = base.ascent;
            const qreal baseDescent = base.descent;
            Box box;
            const qreal baseX = (width - base.width) / 2;
            box.place(std::move(base), baseX, 0);
            if (sup) {
                const qreal x = (width - sup->width) / 2;
                // The limit's lower edge ends 0.111 em above the operator. At 16 pixels an
                // operator ascent of 16 and a limit descent of 2 give a raise of 19.776.
                const qreal raise = baseAscent + 0.111 * size + sup->descent;
                box.place(std::move(*sup), x, raise);
            }
            if (sub) {
                const qreal x = (width - sub->width) / 2;
                const qreal raise = -(baseDescent + 0.167 * size + sub->ascent);
                box.place(std::move(*sub), x, raise);
            }
            box.width = width;
            return box;
        }

        const bool single = baseNode->kind == MathNode::Kind::atom || baseNode->kind == MathNode::Kind::text;
        const qreal smallSize = em(small);
        // A taller base, such as a fenced group, carries its scripts near its own top and bottom.
        // A single symbol leaves them to the minimums below, so that the scripts of "a" and "b"
        // line up.
        qreal up = single ? 0 : base.ascent - 0.386 * smallSize;
        qreal down = single ? 0 : base.descent + 0.05 * smallSize;
        if (sup) {
            // The last term keeps the superscript's lower edge a quarter of the x-height above the
            // baseline.
            up = std::max({up, (style == MathStyle::display ? 0.413 : 0.363) * size, sup->descent + kXHeight * size / 4});
        }
        if (sub) {
            const qreal least = sup ? 0.247 * size : 0.15 * size;
            // A subscript stands lower when there is a superscript too. The last term keeps its
            // top below four fifths of the x-height.
            down = std::max({down, least, sub->ascent - kXHeight * size * 4 / 5});
        }
        if (sup && sub) {
            // The distance from the superscript's lower edge to the subscript's top. With up 6,
            // descent 1, ascent 7 and down 4 it is 5 - 3 = 2; if 4 are needed, the subscript moves
            // down by 2 and the superscript stays.
            const qreal gap = (up - sup->descent) - (sub->ascent - down);
            const qreal needed = 4 * rule(style);
            if (gap < needed) {
                down += needed - gap;
            }
        }
        // An italic letter leans right: its superscript starts a little after its advance.
        const bool italic = baseNode->kind == MathNode::Kind::atom &&
                            (baseNode->face == MathFace::mathItalic || baseNode->face == MathFace::mathBoldItalic);
        const qreal x = base.width;
        const qreal supX = italic ? x + 0.08 * size : x;
        // An integral's scripts sit closer: its glyph slants.
        const qreal subX = baseNode->kind == MathNode::Kind::bigOp && baseNode->text == u"∫" ? x - 0.2 * size : x;
        Box box;
        box.place(std::move(base), 0, 0);
        if (sup) {
            box.place(std::move(*sup), supX, up);
        }
        if (sub) {
            box.place(std::move(*sub), subX, -down);
        }
        box.width += kScriptSpace * size;
        return box;
    }

    Box accent(const MathNode& item, MathStyle style)
    {
        Box body = layout(*item.children[0], style);
        const qreal bodyWidth = body.width;
        const qreal bodyAscent = body.ascent;
        const qreal bodyDescent = body.descent;
        const qreal size = em(style);
        const qreal thickness = rule(style);
        Box box;
        box.place(std::move(body), 0, 0);
        // No mark means a bar, above or below by the flag. Two thicknesses stay clear between body
        // and bar, and above an overline one more is kept free.
        if (item.text.isEmpty()) {
            if (item.flag) {
                box.rules.emplace_back(0, -(bodyAscent + 3 * thickness), bodyWidth, thickness);
                box.ascent = bodyAscent + 4 * thickness;
            } else {
                box.rules.emplace_back(0, bodyDescent + 2 * thickness, bodyWidth, thickness);
                box.descent = bodyDescent + 3 * thickness;
            }
            return box;
        }
        const QFont font = mathFont(MathFace::main, item.text == u"→" ? size * 0.7 : size);
        const Ink ink = measure(font, item.text);
        // Sets the mark's lower edge 0.08 em above the body, wherever the font draws it. With a
        // body ascent of 7, size 16 and ink ending 9 above its baseline, the raise is 7 + 1.28 - 9
        // = -0.72: the glyph moves down slightly.
        const qreal raise = bodyAscent + 0.08 * size + ink.bottom;
        Box mark;
        mark.width = ink.advance;
        mark.ascent = raise - ink.top;
        mark.descent = ink.bottom - raise;
        mark.glyphs.push_back({item.text, font, {0, -raise}, 1, false});
        box.place(std::move(mark), (bodyWidth - ink.advance) / 2, 0);
        // The centred placement counts only to the mark's right edge, which is less than its
        // advance when the mark is wider than the body.
        box.width = std::max(bodyWidth, ink.advance);
        return box;
    }

    // Rows separated by "\\" outside an array: centred under each other.
    Box gathered(std::span<const MathNodePtr> items, MathStyle style)
    {
        // A temporary array node carries the settings, so that these rows go through the same grid
        // code as a real array. The flag sets them in display style.
        MathNode shape(MathNode::Kind::array);
        shape.columns = QStringLiteral("c");
        shape.rowGap = 0.25;
        shape.flag = true;
        std::vector<std::vector<Box>> cells;
        size_t from = 0;
        // The loop runs one step past the end so that the last row is closed by the same branch.
        // For a, break, b it cuts at 1 and at 3, giving the ranges 0 to 1 and 2 to 3.
        for (size_t i = 0; i <= items.size(); ++i) {
            if (i == items.size() || items[i]->kind == MathNode::Kind::rowBreak) {
                cells.emplace_back().push_back(list(items.subspan(from, i - from), cellStyleOf(shape, style)));
                from = i + 1;
            }
        }
        return grid(std::move(cells), shape, style);
    }

    // When there are more columns than letters the last letter repeats: with "lc" the columns 2
    // and 3 are centred. `columns` must hold at least one letter.
    static QChar alignmentOf(const QString& columns, size_t column)
    {
        if (columns == u"a") {
            return column % 2 == 0 ? u'r' : u'l';
        }
        return columns[qsizetype(std::min<size_t>(column, size_t(columns.size() - 1)))];
    }

    // Arrays not marked for display use text style, but inside a script they keep the script's
    // size.
    static MathStyle cellStyleOf(const MathNode& array, MathStyle style)
    {
        return array.flag ? MathStyle::display : (isScript(style) ? style : MathStyle::text);
    }

    Box array(const MathNode& item, MathStyle style)
    {
        std::vector<std::vector<Box>> cells;
        for (const auto& row : item.rows) {
            auto& boxes = cells.emplace_back();
            for (const MathList& cell : row) {
                boxes.push_back(list(cell, cellStyleOf(item, style)));
            }
        }
        return grid(std::move(cells), item, style);
    }

    // Cells laid out already, set in rows and columns as `shape` (an array node) says.
    Box grid(std::vector<std::vector<Box>> cells, const MathNode& shape, MathStyle style)
    {
        const qreal size = em(style);
        // Rows may differ in length; the longest one sets the number of columns.
        size_t columns = 0;
        for (const auto& row : cells) {
            columns = std::max(columns, row.size());
        }
        std::vector<qreal> widths(columns, 0);
        for (const auto& row : cells) {
            for (size_t c = 0; c < row.size(); ++c) {
                widths[c] = std::max(widths[c], row[c].width);
            }
        }
        // In aligned equations the right- and left-set halves of a pair touch at the "&", and the
        // gap goes between pairs.
        const auto gapAfter = [&](size_t column) {
            if (shape.columns == u"a") {
                return column % 2 == 0 ? 0.0 : shape.columnGap * size;
            }
            return shape.columnGap * size;
        };
        Box grid;
        qreal y = 0; // the baseline of the current row, down from the top
        for (auto& row : cells) {
            // Each row takes at least one em, so that rows of low letters are spaced like rows
            // with tall ones.
            qreal rowAscent = 0.7 * size;
            qreal rowDescent = 0.3 * size;
            for (const Box& cell : row) {
                rowAscent = std::max(rowAscent, cell.ascent);
                rowDescent = std::max(rowDescent, cell.descent);
            }
            y += rowAscent;
            qreal x = 0;
            for (size_t c = 0; c < columns; ++c) {
                if (c < row.size()) {
                    const QChar align = alignmentOf(shape.columns, c);
                    const qreal free = widths[c] - row[c].width;
                    const qreal at = align == u'l' ? 0 : align == u'r' ? free : free / 2;
                    grid.place(std::move(row[c]), x + at, -y);
                }
                // Runs over all columns, also those missing in a short row, so that x ends at the
                // full width of the grid.
                x += widths[c] + (c + 1 < columns ? gapAfter(c) : 0);
            }
            grid.width = std::max(grid.width, x);
            y += rowDescent + shape.rowGap * size + 0.2 * size;
        }
        // Removes the gap added after the last row, so y is now the total height. Two plain rows
        // at 16 pixels without a row gap give 16 + 3.2 + 16 = 35.2.
        y -= shape.rowGap * size + 0.2 * size;
        // Centre the grid on the axis: shift every row from "down from the top" to "around the axis".
        Box centred;
        centred.place(std::move(grid), 0, y / 2 + kAxisHeight * size);
        // Set by hand to count the minimum row heights, which the placed cells may not fill. A
        // height of 35.2 at 16 pixels gives ascent 21.6 and descent 13.6.
        centred.ascent = y / 2 + kAxisHeight * size;
        centred.descent = y / 2 - kAxisHeight * size;
        if (shape.open.isEmpty() && shape.close.isEmpty()) {
            return centred;
        }
        Box padded;
        const qreal pad = 0.1 * size;
        padded.place(std::move(centred), pad, 0);
        padded.width += pad;
        return fenced(std::move(padded), shape.open, shape.close, style);
    }

    // The pixel size of display and text style, from which the others are derived.
    qreal base_;
};

// simplified() turns line breaks and runs of spaces into single spaces, since the source is drawn
// as one line. The list of unknown commands stays empty.
MathLayout sourceLayout(QStringView tex, const MathOptions& options)
{
    MathLayout layout;
    layout.shownAsSource = true;
    layout.box = flattened(glyphBox(tex.toString().simplified(), mathFont(MathFace::typewriter, options.fontSize * 0.9), true));
    return layout;
}

} // namespace

MathLayout layoutMath(QStringView tex, const MathOptions& options)
{
    if (tex.size() > kMaxTexLength) {
        return sourceLayout(tex, options);
    }
    MathLayout result;
    // A syntax error may come after some unknown commands were recorded; `result` is then
    // abandoned and a fresh layout returned. Other exceptions pass through to the caller.
    try {
        const MathList parsed = parseMath(tex, result.unknown);
        Layout layout(options.fontSize);
        result.box = flattened(layout.list(parsed, options.display ? MathStyle::display : MathStyle::text));
    } catch (const MathSyntaxError&) {
        return sourceLayout(tex, options);
    }
    return result;
}

} // namespace velmora::math
