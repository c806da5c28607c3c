/*
 * Turns a math face and a pixel size into a QFont, loading the bundled KaTeX files into Qt's font
 * database on the first request, since the faces are then found by family name.
 */
#include "core/common/rich_text/math_fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <array>

namespace velmora::math {
namespace {

Q_LOGGING_CATEGORY(lcMathFonts, "velmora.richtext.fonts")

struct FaceSpec {
    const char* family;
    bool bold;
    bool italic;
};

// Indexed by the numeric value of MathFace, so rows must keep the enum's order: value 4 picks
// KaTeX_Math in bold italic.
constexpr std::array<FaceSpec, 15> kFaces = {{
    {"KaTeX_Main", false, false},
    {"KaTeX_Main", true, false},
    {"KaTeX_Main", false, true},
    {"KaTeX_Math", false, true},
    {"KaTeX_Math", true, true},
    {"KaTeX_AMS", false, false},
    {"KaTeX_Caligraphic", false, false},
    {"KaTeX_Fraktur", false, false},
    {"KaTeX_SansSerif", false, false},
    {"KaTeX_Script", false, false},
    {"KaTeX_Typewriter", false, false},
    {"KaTeX_Size1", false, false},
    {"KaTeX_Size2", false, false},
    {"KaTeX_Size3", false, false},
    {"KaTeX_Size4", false, false},
}};

bool registerFonts()
{
    QDirIterator files(QStringLiteral(":/katex"), {QStringLiteral("*.ttf")});
    while (files.hasNext()) {
        const QString file = files.next();
        // A negative id means the load failed; the loop goes on, so one bad file costs only its
        // own face.
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qCWarning(lcMathFonts).noquote() << "Cannot load the font " + file;
        }
    }
    return true;
}

} // namespace

QFont mathFont(MathFace face, qreal pixelSize)
{
    // The static initialiser runs once per process, so a failed load is not retried.
    static const bool registered = registerFonts();
    Q_UNUSED(registered);
    const FaceSpec& spec = kFaces[size_t(face)];
    QFont font(QString::fromLatin1(spec.family));
    // Qt rejects pixel sizes below 1: 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Glyphs the face lacks come from the platform's fonts instead of showing a box.
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(false);
    return font;
}

} // namespace velmora::math
