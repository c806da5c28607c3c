#pragma once

#include <QFont>

namespace velmora::math {

// The faces formulas are set in: the KaTeX fonts, compiled in from the system's copy at build time.
enum class MathFace {
    main,        // upright letters, digits, operators, upper-case Greek
    mainBold,
    mainItalic,
    mathItalic,  // variables and lower-case Greek
    mathBoldItalic,
    ams,         // double-struck capitals and extra symbols
    caligraphic,
    fraktur,
    sansSerif,
    script,
    typewriter,
    size1,       // larger operators and delimiters, size 1 to 4
    size2,
    size3,
    size4,
};

// The face at a pixel size. Registers the fonts with the font database on first use.
QFont mathFont(MathFace face, qreal pixelSize);

} // namespace velmora::math
