/*
 * A recursive-descent parser that turns TeX into the node tree the layout walks. Tokens are read
 * straight from the text at a cursor, and looking ahead means reading one and putting the cursor
 * back. A list is gathered up to the stop its caller named, and that stop is left unread for the
 * caller to consume. The cursor, the nesting depth and the current font faces are shared by the
 * methods. Broken structure throws and ends the whole parse, while an unknown command becomes a
 * node holding its source and is reported to the caller.
 */
#include "core/common/rich_text/math_parser.h"

#include <QHash>

namespace velmora::math {
namespace {

// Deeper nesting than people write; it keeps the parser's and the layout's recursion bounded.
constexpr int kMaxDepth = 40;

// `text` is filled for commands, without their backslash, and for characters. `start` is the
// position after any skipped space; it lets a token be read again and the source of an environment
// be cut out.
struct Token {
    enum class Type { command, character, open, close, sup, sub, amp, end };
    Type type = Type::end;
    QString text;
    qsizetype start = 0;
};

// How the letters and the other characters of a font command's argument are set.
struct FaceOverride {
    // The defaults are the usual look of mathematics: slanted variables and upright digits.
    MathFace letters = MathFace::mathItalic;
    MathFace others = MathFace::main;
};

// The gaps are in em of the surrounding style. `display` becomes the array node's flag and sets
// the cells in display style.
struct Environment {
    QString open;
    QString close;
    QString columns; // repeated as needed; "a" alternates right and left (aligned equations)
    qreal columnGap = 1.0;
    qreal rowGap = 0;
    bool display = false;
};

// An unknown name gives an empty result, which leads to the environment being shown as source.
// "array" and "subarray" are not in the table because their columns come from an argument.
std::optional<Environment> environmentOf(const QString& name)
{
    static const QHash<QString, Environment> table = {
        {QStringLiteral("matrix"), {{}, {}, QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("smallmatrix"), {{}, {}, QStringLiteral("c"), 0.6, 0, false}},
        {QStringLiteral("pmatrix"), {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("bmatrix"), {QStringLiteral("["), QStringLiteral("]"), QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("Bmatrix"), {QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("vmatrix"), {QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("Vmatrix"), {QStringLiteral("‖"), QStringLiteral("‖"), QStringLiteral("c"), 1.0, 0, false}},
        {QStringLiteral("cases"), {QStringLiteral("{"), {}, QStringLiteral("l"), 1.0, 0, false}},
        {QStringLiteral("dcases"), {QStringLiteral("{"), {}, QStringLiteral("l"), 1.0, 0, true}},
        {QStringLiteral("rcases"), {{}, QStringLiteral("}"), QStringLiteral("l"), 1.0, 0, false}},
        {QStringLiteral("aligned"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("align"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("align*"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("alignat"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("alignat*"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("split"), {{}, {}, QStringLiteral("a"), 2.0, 0.25, true}},
        {QStringLiteral("eqnarray"), {{}, {}, QStringLiteral("rcl"), 0.3, 0.25, true}},
        {QStringLiteral("eqnarray*"), {{}, {}, QStringLiteral("rcl"), 0.3, 0.25, true}},
        {QStringLiteral("gather"), {{}, {}, QStringLiteral("c"), 1.0, 0.25, true}},
        {QStringLiteral("gather*"), {{}, {}, QStringLiteral("c"), 1.0, 0.25, true}},
        {QStringLiteral("gathered"), {{}, {}, QStringLiteral("c"), 1.0, 0.25, true}},
        {QStringLiteral("multline"), {{}, {}, QStringLiteral("c"), 1.0, 0.25, true}},
        {QStringLiteral("multline*"), {{}, {}, QStringLiteral("c"), 1.0, 0.25, true}},
    };
    const auto found = table.constFind(name);
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// These wrap one formula and have no columns, so their content becomes a plain group.
bool isEquationEnvironment(const QString& name)
{
    return name == u"equation" || name == u"equation*" || name == u"displaymath" || name == u"math";
}

MathNodePtr node(MathNode::Kind kind)
{
    return std::make_unique<MathNode>(kind);
}

MathNodePtr atom(const MathSymbol& symbol)
{
    auto made = node(MathNode::Kind::atom);
    made->text = symbol.text;
    made->type = symbol.type;
    made->face = symbol.face;
    return made;
}

// Good for one parse, since the cursor moves on from the start. It keeps a view of the text and a
// reference to the list, so both must outlive it.
class Parser {
public:
    Parser(QStringView tex, QStringList& unknown) : tex_(tex), unknown_(unknown) {}

    // With this stop a stray closing brace, \right or \end throws instead of ending the list, so a
    // normal return means that the whole text was read.
    MathList parseAll()
    {
        MathList list = parseList(Stop::end);
        if (peek().type != Token::Type::end) {
            throw MathSyntaxError("unexpected text after the formula");
        }
        return list;
    }

private:
    // Names the token a list waits for. The other closing tokens are errors inside it, except "]",
    // which is an ordinary character unless a bracket is awaited.
    enum class Stop { end, brace, right, environmentEnd, bracket };

    // Nothing but the cursor changes in read, so restoring it undoes the step. A lone backslash
    // throws here just as it does in read.
    Token peek()
    {
        const qsizetype saved = pos_;
        Token token = read();
        pos_ = saved;
        return token;
    }

    Token read()
    {
        skipSpaceAndComments();
        Token token;
        token.start = pos_;
        // The default type is `end`, and it is returned again on each further call.
        if (pos_ >= tex_.size()) {
            return token;
        }
        const QChar c = tex_[pos_++];
        switch (c.unicode()) {
        case '\\': {
            token.type = Token::Type::command;
            if (pos_ >= tex_.size()) {
                throw MathSyntaxError("a lone backslash");
            }
            const qsizetype from = pos_;
            // Command names are made of ASCII letters, so "\alphaβ" ends before the β. Anything
            // else after the backslash is a name of one character: "\\" has the text "\" and "\{"
            // has "{".
            if (tex_[pos_].isLetter() && tex_[pos_].unicode() < 128) {
                while (pos_ < tex_.size() && tex_[pos_].isLetter() && tex_[pos_].unicode() < 128) {
                    ++pos_;
                }
                // The star becomes part of the name, so starred forms are compared as names of
                // their own.
                if (pos_ < tex_.size() && tex_[pos_] == u'*') {
                    ++pos_; // \operatorname*, \tag*: the starred form
                }
            } else {
                ++pos_;
            }
            token.text = tex_.sliced(from, pos_ - from).toString();
            return token;
        }
        case '{':
            token.type = Token::Type::open;
            return token;
        case '}':
            token.type = Token::Type::close;
            return token;
        case '^':
            token.type = Token::Type::sup;
            return token;
        case '_':
            token.type = Token::Type::sub;
            return token;
        case '&':
            token.type = Token::Type::amp;
            return token;
        default:
            token.type = Token::Type::character;
            token.text = QString(c);
            // A character outside the basic plane takes two UTF-16 units, and both must stay in
            // one token to be drawn.
            if (c.isHighSurrogate() && pos_ < tex_.size()) {
                token.text += tex_[pos_++];
            }
            return token;
        }
    }

    // A comment runs to the end of its line, and the line break is then skipped as space. "\%"
    // does not start one, since read takes the backslash and the sign together.
    void skipSpaceAndComments()
    {
        while (pos_ < tex_.size()) {
            if (tex_[pos_].isSpace()) {
                ++pos_;
            } else if (tex_[pos_] == u'%') {
                while (pos_ < tex_.size() && tex_[pos_] != u'\n') {
                    ++pos_;
                }
            } else {
                return;
            }
        }
    }

    // Counts one level for as long as it lives, whichever way the scope is left. Level 40 passes
    // and level 41 throws. "{{x}}" reaches 3: the formula's own list and two groups.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : depth_(depth)
        {
            // When this throws, the destructor does not run and the count stays raised. That has
            // no effect, because the exception abandons the parse.
            if (++depth_ > kMaxDepth) {
                throw MathSyntaxError("nested too deeply");
            }
        }
        ~DepthGuard() { --depth_; }
        int& depth_;
    };

    // Looks at each token before taking it, so the one that ends the list is still there for the
    // caller. Scripts, primes and limit switches change the node before them instead of adding
    // one, which is why they are handled here and not in parseItem.
    MathList parseList(Stop stop)
    {
        DepthGuard guard(depth_);
        MathList list;
        while (true) {
            const Token token = peek();
            switch (token.type) {
            case Token::Type::end:
                if (stop != Stop::end) {
                    throw MathSyntaxError("the formula ends inside a group");
                }
                return list;
            case Token::Type::close:
                if (stop != Stop::brace) {
                    throw MathSyntaxError("a closing brace without its opening one");
                }
                return list;
            case Token::Type::sup:
            case Token::Type::sub:
                read();
                attachScript(list, token.type == Token::Type::sup, parseArgument());
                continue;
            // The separator is kept as a node. splitCells later cuts an array's body at it, and
            // outside an array the layout passes over it.
            case Token::Type::amp:
                read();
                list.push_back(node(MathNode::Kind::columnBreak));
                continue;
            case Token::Type::character:
                // Holds at this level alone: inside braces the nested list waits for its brace, so
                // "\sqrt[{]}]{x}" ends its index at the second bracket.
                if (stop == Stop::bracket && token.text == u"]") {
                    return list;
                }
                // A prime is a superscript without the "^", so "x'_1" becomes one node with both
                // scripts.
                if (token.text == u"'") {
                    read();
                    attachScript(list, true, atom(symbolOfChar(u'\'')));
                    continue;
                }
                break;
            case Token::Type::command:
                if (token.text == u"right") {
                    if (stop != Stop::right) {
                        throw MathSyntaxError("\\right without \\left");
                    }
                    return list;
                }
                if (token.text == u"end") {
                    if (stop != Stop::environmentEnd) {
                        throw MathSyntaxError("\\end without \\begin");
                    }
                    return list;
                }
                if (token.text == u"limits" || token.text == u"nolimits") {
                    read();
                    // Changes the operator directly before it, as in "\sum\limits_i". After
                    // anything else the switch is read and has no effect.
                    if (!list.empty() && (list.back()->kind == MathNode::Kind::bigOp ||
                                          list.back()->kind == MathNode::Kind::opName)) {
                        list.back()->limits = token.text == u"limits";
                    }
                    continue;
                }
                break;
            case Token::Type::open:
                break;
            }
            // Null stands for a command with nothing to show, such as \nonumber. Leaving it out
            // keeps null pointers out of the list, which the layout dereferences.
            if (MathNodePtr made = parseItem()) {
                list.push_back(std::move(made));
            }
        }
    }

    // A second script of the same kind ("x^a^b", "x''") takes the scripts before it as its base: a
    // chain of them nests like braces, and counts towards the same depth.
    void attachScript(MathList& list, bool superscript, MathNodePtr script)
    {
        // Joins when the last node has scripts and this slot is free: "x^a_b" and "x_b^a" both
        // give one node, so the two scripts can be placed above each other.
        const bool canJoin = !list.empty() && list.back()->kind == MathNode::Kind::scripts &&
                             !list.back()->children[superscript ? 1 : 2];
        if (!canJoin) {
            auto scripts = node(MathNode::Kind::scripts);
            // There is no base at the start of a list, cell or row, so an empty group stands in
            // for it, as if "{}^2" were written.
            if (list.empty() || list.back()->kind == MathNode::Kind::columnBreak ||
                list.back()->kind == MathNode::Kind::rowBreak) {
                scripts->children.push_back(node(MathNode::Kind::group));
            } else {
                // The parser builds such a chain in a loop, but the layout descends it by
                // recursion. The links are therefore counted by hand, on top of the depth already
                // reached.
                int depth = depth_;
                for (const MathNode* base = list.back().get(); base && base->kind == MathNode::Kind::scripts;
                     base = base->children[0].get()) {
                    if (++depth > kMaxDepth) {
                        throw MathSyntaxError("nested too deeply");
                    }
                }
                // The base leaves the list and becomes the first child; the new node then takes
                // its place at the end.
                scripts->children.push_back(std::move(list.back()));
                list.pop_back();
            }
            // Both script slots are made at once, so that children[1] and children[2] can be read
            // whether they are filled or not.
            scripts->children.push_back(nullptr);
            scripts->children.push_back(nullptr);
            list.push_back(std::move(scripts));
        }
        list.back()->children[superscript ? 1 : 2] = std::move(script);
    }

    // One argument: a braced group or a single token. A command taken without braces nests like a
    // group ("\sqrt\sqrt x" is as deep as "\sqrt{\sqrt{x}}"): it counts one level, as the group's
    // list does.
    MathNodePtr parseArgument()
    {
        // The token is only looked at, so an opening brace is still there for parseGroup. For
        // "\frac12" each call takes one character: first 1, then 2.
        const Token token = peek();
        switch (token.type) {
        case Token::Type::end:
        case Token::Type::close:
        case Token::Type::amp:
        case Token::Type::sup:
        case Token::Type::sub:
            throw MathSyntaxError("a command is missing its argument");
        case Token::Type::open:
            return parseGroup();
        default:
            break;
        }
        DepthGuard guard(depth_);
        MathNodePtr made = parseItem();
        // An empty group replaces null, because the layout reads the arguments of fractions, roots
        // and accents without a test.
        return made ? std::move(made) : node(MathNode::Kind::group);
    }

    MathNodePtr parseGroup()
    {
        expect(Token::Type::open);
        auto group = node(MathNode::Kind::group);
        group->children = parseList(Stop::brace);
        expect(Token::Type::close);
        return group;
    }

    void expect(Token::Type type)
    {
        if (read().type != type) {
            throw MathSyntaxError("a brace is missing");
        }
    }

    // The raw text of a braced argument, braces balanced.
    QString rawArgument()
    {
        // Works on the text itself, not on tokens, so spaces and comment signs inside the braces
        // are kept. Without a brace the argument is one token, and a command gives its name
        // without the backslash.
        skipSpaceAndComments();
        if (pos_ >= tex_.size() || tex_[pos_] != u'{') {
            const Token token = read();
            if (token.type != Token::Type::character && token.type != Token::Type::command) {
                throw MathSyntaxError("a command is missing its argument");
            }
            return token.text;
        }
        // The loop begins at the opening brace, which raises the count to 1; the matching brace
        // brings it back to 0.
        int open = 0;
        const qsizetype from = pos_ + 1;
        for (; pos_ < tex_.size(); ++pos_) {
            // Skips the character after a backslash, so "\{" and "\}" do not count as braces.
            if (tex_[pos_] == u'\\') {
                ++pos_;
            } else if (tex_[pos_] == u'{') {
                ++open;
            } else if (tex_[pos_] == u'}' && --open == 0) {
                ++pos_;
                // The cursor already stands behind the closing brace. For "{ab}" at position 0,
                // `from` is 1 and the cursor 4, so 4 - 1 - 1 = 2 characters are taken.
                return tex_.sliced(from, pos_ - 1 - from).toString();
            }
        }
        throw MathSyntaxError("a brace is missing");
    }

    MathNodePtr parseItem()
    {
        const Token token = read();
        switch (token.type) {
        case Token::Type::open: {
            // Steps back to the brace, because parseGroup expects to read it itself.
            pos_ = token.start;
            return parseGroup();
        }
        case Token::Type::character:
            return characterAtom(token.text);
        case Token::Type::command:
            return parseCommand(token);
        // Both callers deal with scripts, separators, closing braces and the end before they come
        // here.
        default:
            throw MathSyntaxError("unexpected token");
        }
    }

    MathNodePtr characterAtom(const QString& text)
    {
        if (text == u"~") {
            auto space = node(MathNode::Kind::space);
            space->em = 0.333;
            return space;
        }
        // The symbol is looked up by the first UTF-16 unit, and a surrogate pair then puts its
        // full text back in.
        MathSymbol symbol = symbolOfChar(text.front());
        symbol.text = text.size() > 1 ? text : symbol.text;
        // Font commands change ASCII letters, digits and ordinary symbols; other types keep the
        // face of their symbol. In "\mathbf{x1=y}" the letters and the digit turn bold and the
        // relation does not.
        const bool letter = text.front().isLetter() && text.front().unicode() < 128;
        if (letter) {
            symbol.face = faces_.letters;
        } else if (text.front().isDigit() || symbol.type == AtomType::ord) {
            symbol.face = faces_.others;
        }
        return atom(symbol);
    }

    // Takes the name alone. Arguments that follow are parsed as ordinary items, so "\foo{x}" shows
    // "\foo" and then x. The name is added to the list each time it occurs.
    MathNodePtr unknownCommand(const Token& token)
    {
        auto source = node(MathNode::Kind::source);
        source->text = u'\\' + token.text;
        unknown_.append(source->text);
        return source;
    }

    // Tries the lookups in turn and the first match wins, so a name added to an earlier table
    // hides a later branch. Null means that the command was understood and shows nothing.
    MathNodePtr parseCommand(const Token& token)
    {
        const QString& name = token.text;
        if (name == u"\\" || name == u"cr" || name == u"newline") {
            // A row break may carry extra space, as in "\\[2pt]". It is read past and its value is
            // not used.
            skipOptionalBracket();
            return node(MathNode::Kind::rowBreak);
        }
        if (auto symbol = symbolCommand(name)) {
            return atom(*symbol);
        }
        if (auto op = bigOperator(name)) {
            auto made = node(MathNode::Kind::bigOp);
            made->text = op->text;
            made->limits = op->limits;
            made->type = AtomType::op;
            return made;
        }
        if (auto op = operatorName(name)) {
            auto made = node(MathNode::Kind::opName);
            made->text = op->text;
            made->limits = op->limits;
            made->type = AtomType::op;
            return made;
        }
        if (auto em = spaceCommand(name)) {
            auto made = node(MathNode::Kind::space);
            made->em = *em;
            return made;
        }
        if (auto accent = accentCommand(name)) {
            auto made = node(MathNode::Kind::accent);
            made->text = *accent;
            made->children.push_back(parseArgument());
            return made;
        }
        if (name == u"overline" || name == u"underline") {
            auto made = node(MathNode::Kind::accent);
            // The text stays empty, which is how the layout tells a bar from a mark.
            made->flag = name == u"overline";
            made->children.push_back(parseArgument());
            return made;
        }
        // Plain \frac leaves the style unset and so follows its surroundings; the other forms fix
        // it.
        if (name == u"frac" || name == u"dfrac" || name == u"tfrac" || name == u"cfrac") {
            auto made = node(MathNode::Kind::fraction);
            if (name == u"dfrac" || name == u"cfrac") {
                made->style = MathStyle::display;
            } else if (name == u"tfrac") {
                made->style = MathStyle::text;
            }
            made->children.push_back(parseArgument());
            made->children.push_back(parseArgument());
            return made;
        }
        if (name == u"binom" || name == u"dbinom" || name == u"tbinom") {
            auto made = node(MathNode::Kind::fraction);
            // A binomial is a fraction without its bar and with parentheses around it.
            made->flag = false;
            made->open = QStringLiteral("(");
            made->close = QStringLiteral(")");
            if (name == u"dbinom") {
                made->style = MathStyle::display;
            } else if (name == u"tbinom") {
                made->style = MathStyle::text;
            }
            made->children.push_back(parseArgument());
            made->children.push_back(parseArgument());
            return made;
        }
        if (name == u"sqrt") {
            auto made = node(MathNode::Kind::root);
            MathNodePtr index;
            skipSpaceAndComments();
            if (pos_ < tex_.size() && tex_[pos_] == u'[') {
                ++pos_;
                // The index is read first, as it is written, but stored second: children[0] is
                // what stands under the root, and children[1] is null when there is no index.
                index = node(MathNode::Kind::group);
                index->children = parseList(Stop::bracket);
                read(); // the "]"
            }
            made->children.push_back(parseArgument());
            made->children.push_back(std::move(index));
            return made;
        }
        if (name == u"left") {
            auto made = node(MathNode::Kind::leftRight);
            // The order follows the text: delimiter, body, \right, delimiter. An inner \left reads
            // its own \right in the nested call, so each pair matches.
            made->open = delimiter();
            auto body = node(MathNode::Kind::group);
            body->children = parseList(Stop::right);
            read(); // \right
            made->close = delimiter();
            made->children.push_back(std::move(body));
            return made;
        }
        if (auto level = bigLevel(name)) {
            auto made = node(MathNode::Kind::bigDelim);
            made->level = *level;
            made->text = delimiter();
            // "bigl" opens, "bigr" closes, and "big" and "bigm" are spaced as ordinary symbols.
            made->type = name.endsWith(u'l') ? AtomType::open : name.endsWith(u'r') ? AtomType::close : AtomType::ord;
            return made;
        }
        if (name == u"begin") {
            return parseEnvironment(token);
        }
        if (auto face = textFace(name)) {
            auto made = node(MathNode::Kind::text);
            made->face = *face;
            // Text is taken raw because its spaces count and nothing in it is read as mathematics.
            made->text = rawArgument();
            return made;
        }
        if (name == u"operatorname" || name == u"operatorname*") {
            auto made = node(MathNode::Kind::opName);
            made->text = rawArgument();
            // The starred form puts its scripts above and below in display style.
            made->limits = name.endsWith(u'*');
            made->type = AtomType::op;
            return made;
        }
        if (auto faces = fontCommand(name)) {
            // Font commands replace each other rather than combine, and the former faces return
            // after the argument: in "\mathbf{a\mathrm{b}c}" the c is bold again.
            const FaceOverride saved = faces_;
            faces_ = *faces;
            MathNodePtr argument = parseArgument();
            faces_ = saved;
            return argument;
        }
        if (auto style = styleCommand(name)) {
            auto made = node(MathNode::Kind::styleSet);
            made->style = *style;
            return made;
        }
        if (name == u"not") {
            // Looked at first, so that a token which cannot be negated here stays unread and is
            // parsed next. Two combinations have a symbol of their own: "=" gives "ne" and "in"
            // gives "notin".
            const Token next = peek();
            if (next.text == u"=" || next.text == u"in") {
                read();
                return atom(*symbolCommand(next.text == u"=" ? u"ne" : u"notin"));
            }
            return unknownCommand(token);
        }
        if (name == u"nonumber" || name == u"notag" || name == u"hline") {
            return nullptr;
        }
        if (name == u"label" || name == u"tag" || name == u"tag*") {
            // The argument has to be consumed, or the label's name would be set as part of the
            // formula.
            rawArgument();
            return nullptr;
        }
        return unknownCommand(token);
    }

    void skipOptionalBracket()
    {
        skipSpaceAndComments();
        if (pos_ < tex_.size() && tex_[pos_] == u'[') {
            // Takes the first "]" after the bracket; nested brackets are not counted.
            const qsizetype close = tex_.indexOf(u']', pos_);
            if (close < 0) {
                throw MathSyntaxError("a bracket is missing");
            }
            pos_ = close + 1;
        }
    }

    QString delimiter()
    {
        const Token token = read();
        QString written = token.text;
        if (token.type == Token::Type::command) {
            // The backslash is put back so that "|" and "\|" are looked up as different
            // delimiters.
            written.prepend(u'\\');
        }
        auto glyph = delimiterGlyph(written);
        if (!glyph) {
            throw MathSyntaxError("not a delimiter");
        }
        return *glyph;
    }

    // The level feeds the height formula in the layout, and the trailing letter is judged
    // separately by the caller.
    static std::optional<int> bigLevel(const QString& name)
    {
        static const QHash<QString, int> levels = {
            {QStringLiteral("big"), 1},   {QStringLiteral("bigl"), 1},  {QStringLiteral("bigr"), 1},
            {QStringLiteral("bigm"), 1},  {QStringLiteral("Big"), 2},   {QStringLiteral("Bigl"), 2},
            {QStringLiteral("Bigr"), 2},  {QStringLiteral("Bigm"), 2},  {QStringLiteral("bigg"), 3},
            {QStringLiteral("biggl"), 3}, {QStringLiteral("biggr"), 3}, {QStringLiteral("biggm"), 3},
            {QStringLiteral("Bigg"), 4},  {QStringLiteral("Biggl"), 4}, {QStringLiteral("Biggr"), 4},
            {QStringLiteral("Biggm"), 4},
        };
        const auto found = levels.constFind(name);
        return found == levels.cend() ? std::nullopt : std::optional(*found);
    }

    // These set their argument as one run of text, unlike the font commands below, whose argument
    // is parsed as mathematics.
    static std::optional<MathFace> textFace(const QString& name)
    {
        static const QHash<QString, MathFace> faces = {
            {QStringLiteral("text"), MathFace::main},        {QStringLiteral("textrm"), MathFace::main},
            {QStringLiteral("textnormal"), MathFace::main},  {QStringLiteral("textup"), MathFace::main},
            {QStringLiteral("mbox"), MathFace::main},        {QStringLiteral("textbf"), MathFace::mainBold},
            {QStringLiteral("textit"), MathFace::mainItalic}, {QStringLiteral("emph"), MathFace::mainItalic},
            {QStringLiteral("texttt"), MathFace::typewriter}, {QStringLiteral("textsf"), MathFace::sansSerif},
        };
        const auto found = faces.constFind(name);
        return found == faces.cend() ? std::nullopt : std::optional(*found);
    }

    // The second face is for digits and ordinary symbols. Where it is the upright one, as for
    // \mathbb, just the letters change.
    static std::optional<FaceOverride> fontCommand(const QString& name)
    {
        static const QHash<QString, FaceOverride> faces = {
            {QStringLiteral("mathrm"), {MathFace::main, MathFace::main}},
            {QStringLiteral("rm"), {MathFace::main, MathFace::main}},
            {QStringLiteral("mathbf"), {MathFace::mainBold, MathFace::mainBold}},
            {QStringLiteral("bf"), {MathFace::mainBold, MathFace::mainBold}},
            {QStringLiteral("mathit"), {MathFace::mainItalic, MathFace::main}},
            {QStringLiteral("mathnormal"), {MathFace::mathItalic, MathFace::main}},
            {QStringLiteral("boldsymbol"), {MathFace::mathBoldItalic, MathFace::mainBold}},
            {QStringLiteral("bm"), {MathFace::mathBoldItalic, MathFace::mainBold}},
            {QStringLiteral("mathbb"), {MathFace::ams, MathFace::main}},
            {QStringLiteral("Bbb"), {MathFace::ams, MathFace::main}},
            {QStringLiteral("mathcal"), {MathFace::caligraphic, MathFace::main}},
            {QStringLiteral("mathfrak"), {MathFace::fraktur, MathFace::main}},
            {QStringLiteral("mathscr"), {MathFace::script, MathFace::main}},
            {QStringLiteral("mathsf"), {MathFace::sansSerif, MathFace::sansSerif}},
            {QStringLiteral("mathtt"), {MathFace::typewriter, MathFace::typewriter}},
        };
        const auto found = faces.constFind(name);
        return found == faces.cend() ? std::nullopt : std::optional(*found);
    }

    static std::optional<MathStyle> styleCommand(const QString& name)
    {
        if (name == u"displaystyle") {
            return MathStyle::display;
        }
        if (name == u"textstyle") {
            return MathStyle::text;
        }
        if (name == u"scriptstyle") {
            return MathStyle::script;
        }
        if (name == u"scriptscriptstyle") {
            return MathStyle::scriptScript;
        }
        return std::nullopt;
    }

    // `begin` is passed on for its position, from which an unknown environment is shown. The
    // arguments in front of the body must be read before parseList, or they would become part of
    // the first cell.
    MathNodePtr parseEnvironment(const Token& begin)
    {
        const QString name = rawArgument();
        if (isEquationEnvironment(name)) {
            auto group = node(MathNode::Kind::group);
            // Row breaks in here stay in the group, and the layout then centres the rows under
            // each other.
            group->children = parseList(Stop::environmentEnd);
            expectEnd(name);
            return group;
        }
        std::optional<Environment> environment = environmentOf(name);
        if (name == u"array" || name == u"subarray") {
            QString columns;
            for (const QChar c : rawArgument()) {
                // Rules and other marks in the column list are left out: "|c|r|" becomes "cr".
                if (c == u'l' || c == u'c' || c == u'r') {
                    columns += c;
                }
            }
            // At least one letter is needed to look up an alignment, so an empty list falls back
            // to centred.
            environment = Environment{{}, {}, columns.isEmpty() ? QStringLiteral("c") : columns, 1.0, 0, false};
        } else if (name.startsWith(u"alignat")) {
            rawArgument(); // the number of columns, which the cells tell anyway
        }
        if (!environment) {
            return unknownEnvironment(begin, name);
        }
        auto array = node(MathNode::Kind::array);
        array->open = environment->open;
        array->close = environment->close;
        array->columns = environment->columns;
        array->columnGap = environment->columnGap;
        array->rowGap = environment->rowGap;
        array->flag = environment->display;
        // Nested environments consume their own \end in the inner call, so this stops at the
        // matching one.
        MathList body = parseList(Stop::environmentEnd);
        expectEnd(name);
        array->rows = splitCells(std::move(body), environment->columns == u"a");
        return array;
    }

    // The list stopped in front of \end, which is taken here before its name is compared.
    void expectEnd(const QString& name)
    {
        read(); // \end
        if (rawArgument() != name) {
            throw MathSyntaxError("an environment closed by another name");
        }
    }

    MathNodePtr unknownEnvironment(const Token& begin, const QString& name)
    {
        const QString end = QStringLiteral("\\end{%1}").arg(name);
        // A search in the plain text for the first matching \end, since the body cannot be parsed
        // without knowing its rules. The cursor then jumps behind it.
        const qsizetype at = tex_.indexOf(end, pos_);
        if (at < 0) {
            throw MathSyntaxError("an environment left open");
        }
        pos_ = at + end.size();
        auto source = node(MathNode::Kind::source);
        // Starts at the backslash of \begin, so the whole environment is shown, while the report
        // names just its opening.
        source->text = tex_.sliced(begin.start, pos_ - begin.start).toString();
        unknown_.append(QStringLiteral("\\begin{%1}").arg(name));
        return source;
    }

    // The body of an array, cut into rows at "\\" and cells at "&". A last empty row (a trailing "\\")
    // is dropped. In aligned equations every right-hand cell starts with an empty group, so that a
    // relation opening it keeps its space on the left.
    static std::vector<std::vector<MathList>> splitCells(MathList body, bool aligned)
    {
        // Starts with one row holding one cell, so even an empty body gives a grid the layout can
        // work with.
        std::vector<std::vector<MathList>> rows(1);
        rows.back().emplace_back();
        for (MathNodePtr& item : body) {
            if (item->kind == MathNode::Kind::rowBreak) {
                rows.emplace_back();
                rows.back().emplace_back();
            } else if (item->kind == MathNode::Kind::columnBreak) {
                rows.back().emplace_back();
            } else {
                rows.back().back().push_back(std::move(item));
            }
        }
        // "a\\b\\" is cut into three rows, of which the last has a single empty cell and is
        // removed. A lone empty row stays.
        if (rows.size() > 1 && rows.back().size() == 1 && rows.back().front().empty()) {
            rows.pop_back();
        }
        if (aligned) {
            for (auto& row : rows) {
                // The odd columns are the right-hand ones. For "x&=1" the second cell becomes
                // empty group, "=", 1, and the group counts as an ordinary atom to the left of the
                // relation.
                for (size_t column = 1; column < row.size(); column += 2) {
                    row[column].insert(row[column].begin(), node(MathNode::Kind::group));
                }
            }
        }
        return rows;
    }

    // A view, not a copy: positions and slices refer to the caller's text.
    QStringView tex_;
    QStringList& unknown_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    // The faces in force at the cursor, changed by font commands for the length of their argument.
    FaceOverride faces_;
};

} // namespace

// `unknown` is added to while parsing goes on, so it may already hold entries when a syntax error
// is thrown.
MathList parseMath(QStringView tex, QStringList& unknown)
{
    return Parser(tex, unknown).parseAll();
}

} // namespace velmora::math
