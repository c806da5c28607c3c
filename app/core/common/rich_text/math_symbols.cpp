/*
 * Turns TeX command names and single characters into what a formula needs to show them: a glyph,
 * its atom type and face, or a space width in em. The data sits in constant arrays, and each name
 * lookup copies its array into a hash on its first call and searches that hash from then on. A
 * name that has no row gives an empty optional, which lets a caller go on to another lookup. No
 * name occurs in two of the five command tables (symbols, large operators, operator names,
 * accents, spaces), so the order of those lookups does not change the result. Plain characters go
 * through a switch that has an answer for every input.
 */
#include "core/common/rich_text/math_symbols.h"

#include <QHash>

namespace velmora::math {
namespace {

using enum AtomType;

// The strings are pointers to literals, which live as long as the program, so the whole array can
// be constexpr; QString copies are made only when the hash is built.
struct Entry {
    // Written without the backslash: the row "{" stands for \{ and the row "|" for \|, which is
    // why the latter gives the double bar.
    const char16_t* name;
    const char16_t* text;
    // The same glyph can appear under several types: \vert is ord, \lvert is open and \rvert is
    // close, though all three show "|". Choose the type by the command's role, not by its look.
    AtomType type;
    // Tells apart commands that share a character: \emptyset and \varnothing have the same text
    // and differ only in main against ams.
    MathFace face;
};

// Lower-case Greek is italic like other variables; upper-case Greek is upright.
constexpr Entry kSymbols[] = {
    {u"alpha", u"α", ord, MathFace::mathItalic},       {u"beta", u"β", ord, MathFace::mathItalic},
    {u"gamma", u"γ", ord, MathFace::mathItalic},       {u"delta", u"δ", ord, MathFace::mathItalic},
    {u"epsilon", u"ϵ", ord, MathFace::mathItalic},     {u"varepsilon", u"ε", ord, MathFace::mathItalic},
    {u"zeta", u"ζ", ord, MathFace::mathItalic},        {u"eta", u"η", ord, MathFace::mathItalic},
    {u"theta", u"θ", ord, MathFace::mathItalic},       {u"vartheta", u"ϑ", ord, MathFace::mathItalic},
    {u"iota", u"ι", ord, MathFace::mathItalic},        {u"kappa", u"κ", ord, MathFace::mathItalic},
    {u"lambda", u"λ", ord, MathFace::mathItalic},      {u"mu", u"μ", ord, MathFace::mathItalic},
    {u"nu", u"ν", ord, MathFace::mathItalic},          {u"xi", u"ξ", ord, MathFace::mathItalic},
    {u"omicron", u"ο", ord, MathFace::mathItalic},     {u"pi", u"π", ord, MathFace::mathItalic},
    {u"varpi", u"ϖ", ord, MathFace::mathItalic},       {u"rho", u"ρ", ord, MathFace::mathItalic},
    {u"varrho", u"ϱ", ord, MathFace::mathItalic},      {u"sigma", u"σ", ord, MathFace::mathItalic},
    {u"varsigma", u"ς", ord, MathFace::mathItalic},    {u"tau", u"τ", ord, MathFace::mathItalic},
    {u"upsilon", u"υ", ord, MathFace::mathItalic},     {u"phi", u"ϕ", ord, MathFace::mathItalic},
    {u"varphi", u"φ", ord, MathFace::mathItalic},      {u"chi", u"χ", ord, MathFace::mathItalic},
    {u"psi", u"ψ", ord, MathFace::mathItalic},         {u"omega", u"ω", ord, MathFace::mathItalic},
    {u"Gamma", u"Γ", ord, MathFace::main},             {u"Delta", u"Δ", ord, MathFace::main},
    {u"Theta", u"Θ", ord, MathFace::main},             {u"Lambda", u"Λ", ord, MathFace::main},
    {u"Xi", u"Ξ", ord, MathFace::main},                {u"Pi", u"Π", ord, MathFace::main},
    {u"Sigma", u"Σ", ord, MathFace::main},             {u"Upsilon", u"Υ", ord, MathFace::main},
    {u"Phi", u"Φ", ord, MathFace::main},               {u"Psi", u"Ψ", ord, MathFace::main},
    {u"Omega", u"Ω", ord, MathFace::main},

    {u"infty", u"∞", ord, MathFace::main},             {u"partial", u"∂", ord, MathFace::main},
    {u"nabla", u"∇", ord, MathFace::main},             {u"forall", u"∀", ord, MathFace::main},
    {u"exists", u"∃", ord, MathFace::main},            {u"nexists", u"∄", ord, MathFace::ams},
    {u"emptyset", u"∅", ord, MathFace::main},          {u"varnothing", u"∅", ord, MathFace::ams},
    {u"hbar", u"ℏ", ord, MathFace::main},              {u"ell", u"ℓ", ord, MathFace::main},
    {u"Re", u"ℜ", ord, MathFace::main},                {u"Im", u"ℑ", ord, MathFace::main},
    {u"aleph", u"ℵ", ord, MathFace::main},             {u"angle", u"∠", ord, MathFace::main},
    {u"prime", u"′", ord, MathFace::main},             {u"neg", u"¬", ord, MathFace::main},
    {u"lnot", u"¬", ord, MathFace::main},              {u"top", u"⊤", ord, MathFace::main},
    {u"bot", u"⊥", ord, MathFace::main},               {u"degree", u"°", ord, MathFace::main},
    {u"ldots", u"…", inner, MathFace::main},           {u"dots", u"…", inner, MathFace::main},
    {u"cdots", u"⋯", inner, MathFace::main},           {u"vdots", u"⋮", ord, MathFace::main},
    {u"ddots", u"⋱", inner, MathFace::main},           {u"checkmark", u"✓", ord, MathFace::ams},
    {u"%", u"%", ord, MathFace::main},                 {u"$", u"$", ord, MathFace::main},
    {u"#", u"#", ord, MathFace::main},                 {u"&", u"&", ord, MathFace::main},
    {u"_", u"_", ord, MathFace::main},                 {u"|", u"‖", ord, MathFace::main},
    {u"vert", u"|", ord, MathFace::main},              {u"Vert", u"‖", ord, MathFace::main},
    {u"backslash", u"\\", ord, MathFace::main},

    {u"pm", u"±", bin, MathFace::main},                {u"mp", u"∓", bin, MathFace::main},
    {u"times", u"×", bin, MathFace::main},             {u"div", u"÷", bin, MathFace::main},
    {u"cdot", u"⋅", bin, MathFace::main},              {u"ast", u"∗", bin, MathFace::main},
    {u"star", u"⋆", bin, MathFace::main},              {u"circ", u"∘", bin, MathFace::main},
    {u"bullet", u"∙", bin, MathFace::main},            {u"cup", u"∪", bin, MathFace::main},
    {u"cap", u"∩", bin, MathFace::main},               {u"wedge", u"∧", bin, MathFace::main},
    {u"land", u"∧", bin, MathFace::main},              {u"vee", u"∨", bin, MathFace::main},
    {u"lor", u"∨", bin, MathFace::main},               {u"setminus", u"∖", bin, MathFace::main},
    {u"oplus", u"⊕", bin, MathFace::main},             {u"otimes", u"⊗", bin, MathFace::main},
    {u"odot", u"⊙", bin, MathFace::main},              {u"dagger", u"†", bin, MathFace::main},

    {u"le", u"≤", rel, MathFace::main},                {u"leq", u"≤", rel, MathFace::main},
    {u"ge", u"≥", rel, MathFace::main},                {u"geq", u"≥", rel, MathFace::main},
    {u"ne", u"≠", rel, MathFace::main},                {u"neq", u"≠", rel, MathFace::main},
    {u"leqslant", u"⩽", rel, MathFace::ams},           {u"geqslant", u"⩾", rel, MathFace::ams},
    {u"approx", u"≈", rel, MathFace::main},            {u"equiv", u"≡", rel, MathFace::main},
    {u"sim", u"∼", rel, MathFace::main},               {u"simeq", u"≃", rel, MathFace::main},
    {u"cong", u"≅", rel, MathFace::main},              {u"propto", u"∝", rel, MathFace::main},
    {u"in", u"∈", rel, MathFace::main},                {u"notin", u"∉", rel, MathFace::main},
    {u"ni", u"∋", rel, MathFace::main},                {u"subset", u"⊂", rel, MathFace::main},
    {u"subseteq", u"⊆", rel, MathFace::main},          {u"supset", u"⊃", rel, MathFace::main},
    {u"supseteq", u"⊇", rel, MathFace::main},          {u"ll", u"≪", rel, MathFace::main},
    {u"gg", u"≫", rel, MathFace::main},                {u"perp", u"⊥", rel, MathFace::main},
    {u"parallel", u"∥", rel, MathFace::main},          {u"mid", u"∣", rel, MathFace::main},
    {u"to", u"→", rel, MathFace::main},                {u"rightarrow", u"→", rel, MathFace::main},
    {u"leftarrow", u"←", rel, MathFace::main},         {u"gets", u"←", rel, MathFace::main},
    {u"leftrightarrow", u"↔", rel, MathFace::main},    {u"Rightarrow", u"⇒", rel, MathFace::main},
    {u"Leftarrow", u"⇐", rel, MathFace::main},         {u"Leftrightarrow", u"⇔", rel, MathFace::main},
    {u"implies", u"⟹", rel, MathFace::main},           {u"impliedby", u"⟸", rel, MathFace::main},
    {u"iff", u"⟺", rel, MathFace::main},               {u"mapsto", u"↦", rel, MathFace::main},
    {u"longrightarrow", u"⟶", rel, MathFace::main},    {u"longleftarrow", u"⟵", rel, MathFace::main},
    {u"uparrow", u"↑", rel, MathFace::main},           {u"downarrow", u"↓", rel, MathFace::main},
    {u"prec", u"≺", rel, MathFace::main},              {u"succ", u"≻", rel, MathFace::main},
    {u"models", u"⊨", rel, MathFace::main},            {u"vdash", u"⊢", rel, MathFace::main},
    {u"coloneqq", u"≔", rel, MathFace::main},

    {u"colon", u":", punct, MathFace::main},           {u"lbrace", u"{", open, MathFace::main},
    {u"rbrace", u"}", close, MathFace::main},          {u"{", u"{", open, MathFace::main},
    {u"}", u"}", close, MathFace::main},               {u"langle", u"⟨", open, MathFace::main},
    {u"rangle", u"⟩", close, MathFace::main},          {u"lfloor", u"⌊", open, MathFace::main},
    {u"rfloor", u"⌋", close, MathFace::main},          {u"lceil", u"⌈", open, MathFace::main},
    {u"rceil", u"⌉", close, MathFace::main},           {u"lvert", u"|", open, MathFace::main},
    {u"rvert", u"|", close, MathFace::main},           {u"lVert", u"‖", open, MathFace::main},
    {u"rVert", u"‖", close, MathFace::main},
};

// Value cannot be deduced from the arguments, so callers name it; `make` turns one row into that
// value. Works for any row type that has a `name` member ending in a null character, since
// fromUtf16 gets no length and reads up to the terminator.
template <class Value, class Entries, class Make>
QHash<QString, Value> tableOf(const Entries& entries, Make make)
{
    QHash<QString, Value> table;
    for (const auto& entry : entries) {
        // insert replaces the value of a key that is already there, so if a name were listed twice
        // in one array, the later row would win without notice.
        table.insert(QString::fromUtf16(entry.name), make(entry));
    }
    return table;
}

// Shared by large operators and operator names. `limits` is true when scripts go above and below
// in display style: \sum_{i=1}^{n} puts i=1 under the sign, while \int_0^1 keeps its bounds at the
// side.
struct NamedText {
    const char16_t* name;
    const char16_t* text;
    bool limits;
};

constexpr NamedText kBigOperators[] = {
    {u"sum", u"∑", true},        {u"prod", u"∏", true},      {u"coprod", u"∐", true},
    {u"int", u"∫", false},       {u"iint", u"∬", false},     {u"iiint", u"∭", false},
    {u"oint", u"∮", false},      {u"bigcup", u"⋃", true},    {u"bigcap", u"⋂", true},
    {u"bigoplus", u"⨁", true},   {u"bigotimes", u"⨂", true}, {u"bigvee", u"⋁", true},
    {u"bigwedge", u"⋀", true},
};

// The shown text may differ from the command: "limsup" is set as two words, and "mod" and "bmod"
// both give "mod". The name is the key, so keep it as typed in TeX even when the text changes.
constexpr NamedText kOperatorNames[] = {
    {u"sin", u"sin", false},     {u"cos", u"cos", false},       {u"tan", u"tan", false},
    {u"cot", u"cot", false},     {u"sec", u"sec", false},       {u"csc", u"csc", false},
    {u"arcsin", u"arcsin", false}, {u"arccos", u"arccos", false}, {u"arctan", u"arctan", false},
    {u"sinh", u"sinh", false},   {u"cosh", u"cosh", false},     {u"tanh", u"tanh", false},
    {u"log", u"log", false},     {u"ln", u"ln", false},         {u"lg", u"lg", false},
    {u"exp", u"exp", false},     {u"arg", u"arg", false},       {u"deg", u"deg", false},
    {u"dim", u"dim", false},     {u"ker", u"ker", false},       {u"hom", u"hom", false},
    {u"lim", u"lim", true},      {u"liminf", u"lim inf", true}, {u"limsup", u"lim sup", true},
    {u"max", u"max", true},      {u"min", u"min", true},        {u"sup", u"sup", true},
    {u"inf", u"inf", true},      {u"det", u"det", true},        {u"Pr", u"Pr", true},
    {u"gcd", u"gcd", true},      {u"argmax", u"arg max", true}, {u"argmin", u"arg min", true},
    {u"mod", u"mod", false},     {u"bmod", u"mod", false},
};

// A name with a glyph and nothing else, for tables whose rows need no atom type or face.
struct Named {
    const char16_t* name;
    const char16_t* text;
};

// Keys are whole tokens, backslash included, unlike the other tables. They have to be, because "|"
// is a single bar and "\|" a double one. "<" and ">" become angle brackets here, whereas
// symbolOfChar treats them as relations. "." is TeX's null delimiter and has its own row, so it
// counts as found and not as unknown.
constexpr Named kDelimiters[] = {
    {u"(", u"("},          {u")", u")"},          {u"[", u"["},          {u"]", u"]"},
    {u"\\{", u"{"},        {u"\\}", u"}"},        {u"\\lbrace", u"{"},   {u"\\rbrace", u"}"},
    {u"|", u"|"},          {u"\\|", u"‖"},        {u"\\vert", u"|"},     {u"\\Vert", u"‖"},
    {u"\\lvert", u"|"},    {u"\\rvert", u"|"},    {u"\\lVert", u"‖"},    {u"\\rVert", u"‖"},
    {u"\\langle", u"⟨"},   {u"\\rangle", u"⟩"},   {u"<", u"⟨"},          {u">", u"⟩"},
    {u"\\lfloor", u"⌊"},   {u"\\rfloor", u"⌋"},   {u"\\lceil", u"⌈"},    {u"\\rceil", u"⌉"},
    {u"/", u"/"},          {u"\\backslash", u"\\"}, {u".", u""},         {u"\\lbrack", u"["},
    {u"\\rbrack", u"]"},
};

constexpr Named kAccents[] = {
    {u"hat", u"ˆ"},   {u"widehat", u"ˆ"}, {u"tilde", u"˜"}, {u"widetilde", u"˜"}, {u"bar", u"ˉ"},
    {u"vec", u"→"},   {u"dot", u"˙"},     {u"ddot", u"¨"},  {u"check", u"ˇ"},     {u"breve", u"˘"},
    {u"acute", u"ˊ"}, {u"grave", u"ˋ"},
};

// `em` is relative to the font size and may be negative, which moves what follows back to the
// left.
struct NamedSpace {
    const char16_t* name;
    qreal em;
};

// TeX measures these in mu, 18 to the em: \, is 3 mu, or about 0.167 em, and \; is 5 mu, or about
// 0.278 em. The 3.0 keeps the division in floating point; 3 / 18 would be 0. \! is exactly the
// negative of \, so the two cancel out. The row " " is the control space, a backslash followed by
// a blank.
constexpr NamedSpace kSpaces[] = {
    {u",", 3.0 / 18},    {u"thinspace", 3.0 / 18}, {u":", 4.0 / 18}, {u">", 4.0 / 18},
    {u"medspace", 4.0 / 18}, {u";", 5.0 / 18},     {u"thickspace", 5.0 / 18},
    {u"!", -3.0 / 18},   {u"negthinspace", -3.0 / 18}, {u" ", 0.333}, {u"quad", 1.0},
    {u"qquad", 2.0},     {u"enspace", 0.5},
};

} // namespace

// Expects the name without its backslash. Case matters: "gamma" gives the italic small letter,
// "Gamma" the upright capital. An empty name matches no row.
std::optional<MathSymbol> symbolCommand(QStringView name)
{
    // A local static is initialised once, on the first call, even if threads race for it. Being
    // const afterwards, it can be read from several threads without a lock. The other lookups use
    // the same pattern.
    static const auto table = tableOf<MathSymbol>(kSymbols, [](const Entry& e) {
        // The braces fill MathSymbol by position, so the order here must follow its declaration:
        // text, type, face.
        return MathSymbol{QString::fromUtf16(e.text), e.type, e.face};
    });
    // The keys are QStrings, so the view is copied into one for the search.
    const auto found = table.constFind(name.toString());
    // The end check has to come first, as dereferencing the end iterator is undefined. The result
    // holds a copy, so callers never point into the table.
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// Never fails: whatever has no case of its own comes back unchanged as an ordinary upright symbol.
// The type depends on the character alone, so the minus in "-x" is bin just as in "a-x"; telling a
// sign from an operator needs the neighbours, which are not known here.
MathSymbol symbolOfChar(QChar c)
{
    const QString text(c);
    // isLetter is also true for letters such as "é" or a Greek one typed directly. The limit of
    // 128 keeps the italic face to a-z and A-Z; other letters fall through to the default and stay
    // upright.
    if (c.isLetter() && c.unicode() < 128) {
        return {text, ord, MathFace::mathItalic};
    }
    switch (c.unicode()) {
    case '+':
        return {text, bin, MathFace::main};
    case '-':
        // The typed hyphen is swapped for the real minus sign, which is wider and sits at the
        // height of the plus.
        return {QStringLiteral("−"), bin, MathFace::main};
    case '*':
        // The same centred glyph and type as \ast, so "a*b" and "a \ast b" look alike.
        return {QStringLiteral("∗"), bin, MathFace::main};
    case '=':
    case '<':
    case '>':
    // A typed colon is a relation, as in a ratio; \colon in the symbol table is the punctuation
    // form, as in "f\colon A".
    case ':':
        return {text, rel, MathFace::main};
    case '(':
    case '[':
        return {text, open, MathFace::main};
    case ')':
    case ']':
    // "!" and "?" count as closing, like a right bracket, because they belong to what stands
    // before them, as in "n!".
    case '!':
    case '?':
        return {text, close, MathFace::main};
    case ',':
    case ';':
        return {text, punct, MathFace::main};
    case '\'':
        // Gives the same symbol as \prime. Each apostrophe yields one prime; raising it to a
        // superscript is not done here.
        return {QStringLiteral("′"), ord, MathFace::main};
    // Digits, ".", "/" and "|" end up here, as do all characters beyond ASCII, so a directly typed
    // "≤" is ord while \le is rel.
    default:
        return {text, ord, MathFace::main};
    }
}

// For "sum" the result is the sign with limits true, for "int" the sign with limits false. Only
// the default placement is given.
std::optional<BigOperator> bigOperator(QStringView name)
{
    static const auto table = tableOf<BigOperator>(kBigOperators, [](const NamedText& e) {
        return BigOperator{QString::fromUtf16(e.text), e.limits};
    });
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// A known name such as "lim" gives its upright text and whether scripts go beneath it: \lim_{x}
// does so in display style, \sin_{x} does not.
std::optional<OperatorName> operatorName(QStringView name)
{
    static const auto table = tableOf<OperatorName>(kOperatorNames, [](const NamedText& e) {
        return OperatorName{QString::fromUtf16(e.text), e.limits};
    });
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// Takes the token as written: "\{" is found, while a bare "{" is not, since in TeX that opens a
// group. Test whether the optional holds a value rather than looking at the glyph, because the
// null delimiter "." is a valid answer.
std::optional<QString> delimiterGlyph(QStringView token)
{
    static const auto table = tableOf<QString>(kDelimiters, [](const Named& e) { return QString::fromUtf16(e.text); });
    const auto found = table.constFind(token.toString());
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// The width is in em and can be below zero, so only an empty optional means that the name is not a
// space command.
std::optional<qreal> spaceCommand(QStringView name)
{
    static const auto table = tableOf<qreal>(kSpaces, [](const NamedSpace& e) { return e.em; });
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

// Returns the glyph to set over the body, such as the arrow for "vec". The name comes without a
// backslash, and an unknown one gives an empty optional.
std::optional<QString> accentCommand(QStringView name)
{
    static const auto table = tableOf<QString>(kAccents, [](const Named& e) { return QString::fromUtf16(e.text); });
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? std::nullopt : std::optional(*found);
}

} // namespace velmora::math
