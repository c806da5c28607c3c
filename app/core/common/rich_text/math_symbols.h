#pragma once

#include "core/common/rich_text/math_fonts.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::math {

// The classes of TeX's atoms, which decide the space between neighbours.
enum class AtomType { ord, op, bin, rel, open, close, punct, inner };

struct MathSymbol {
    QString text;
    AtomType type;
    MathFace face;
};

// The symbol a command names (\alpha, \le, \infty, ...), without its backslash; none when unknown.
std::optional<MathSymbol> symbolCommand(QStringView name);

// The symbol a character typed in a formula stands for ("-" is a minus sign, "<" a relation, ...).
MathSymbol symbolOfChar(QChar c);

// The large operators (\sum, \int, ...): the glyph, and whether display style puts limits above and below.
struct BigOperator {
    QString text;
    bool limits;
};
std::optional<BigOperator> bigOperator(QStringView name);

// The operator names set upright (\sin, \lim, ...): the name, and whether display style puts limits
// above and below.
struct OperatorName {
    QString text;
    bool limits;
};
std::optional<OperatorName> operatorName(QStringView name);

// The glyph of a delimiter written after \left, \right or \big ("(", "\{", "\langle", "." ...);
// empty for ".", none when the token is no delimiter.
std::optional<QString> delimiterGlyph(QStringView token);

// Horizontal space commands (\, \quad ...), in em.
std::optional<qreal> spaceCommand(QStringView name);

// Accents (\hat, \vec ...): the accent's glyph.
std::optional<QString> accentCommand(QStringView name);

} // namespace velmora::math
