#include "text_checks.h"

#include "core/common/widgets/v_clamped_text.h"
#include "core/theme/contrast.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGraphicsEffect>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegion>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace velmora::gallery {

namespace {

// Below this ratio the strongest colour in a rectangle is smoothing, not ink.
constexpr qreal kNoInk = 1.5;

// What a text widget shows, empty for one that shows no text.
QString shownText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* clamped = qobject_cast<const VClampedText*>(&widget)) {
        return clamped->text();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        return line->text();
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget)) {
        return edit->toPlainText();
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget)) {
        return edit->toPlainText();
    }
    return {};
}

// The font a widget sets its text in: a rich text view's document has its own.
QFont textFont(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget)) {
        return edit->document()->defaultFont();
    }
    return widget.font();
}

bool isIconOrFormulaFont(const QString& family)
{
    return family.startsWith(QLatin1String("Material Icons")) || family.startsWith(QLatin1String("KaTeX"));
}

// What views stacked above the widget or above one of its parents hide of it, in the window's
// coordinates: a presenter's barrier, the veil over a busy form, a floating bar (its mask when it
// has one).
QRegion coveredPart(const QWidget& widget, const QWidget& window)
{
    QRegion covered;
    for (const QWidget* w = &widget; w != &window && w->parentWidget() != nullptr; w = w->parentWidget()) {
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above != nullptr && above->isVisible() && !above->isWindow()) {
                const QRegion shape = above->mask().isEmpty() ? QRegion(above->rect()) : above->mask();
                covered += shape.translated(above->mapTo(&window, QPoint(0, 0)));
            }
        }
    }
    return covered;
}

// The part of the widget a person sees, in the window's coordinates.
QRegion seenPart(const QWidget& widget, const QWidget& window)
{
    return widget.visibleRegion().translated(widget.mapTo(&window, QPoint(0, 0))) - coveredPart(widget, window);
}

// Whether a person reads the widget now: shown, enabled, not covered, and not faded by an effect
// of its own or of a parent (a view still appearing).
bool isReadable(const QWidget& widget, const QWidget& window)
{
    if (!widget.isVisible() || !widget.isEnabled() || seenPart(widget, window).isEmpty()) {
        return false;
    }
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        if (w->graphicsEffect() != nullptr && w->graphicsEffect()->isEnabled()) {
            return false;
        }
    }
    return true;
}

struct Sample {
    QColor background;
    QColor text;
    // Every colour painted in the rectangle.
    QList<QRgb> painted;
};

// Whether a colour near `color` is painted: a glyph's core reaches its colour within a few steps
// of the smoothing.
bool isPainted(const QColor& color, const Sample& sampled)
{
    constexpr int kNear = 24;
    return std::any_of(sampled.painted.cbegin(), sampled.painted.cend(), [&color](QRgb pixel) {
        return qAbs(qRed(pixel) - color.red()) <= kNear && qAbs(qGreen(pixel) - color.green()) <= kNear
            && qAbs(qBlue(pixel) - color.blue()) <= kNear;
    });
}

// The colour painted most often in the rectangle is what stands behind the text; the one that
// stands out from it most is the text's own.
std::optional<Sample> sample(const QImage& picture, const QRect& area)
{
    const QRect within = area.intersected(picture.rect());
    if (within.isEmpty()) {
        return std::nullopt;
    }
    QHash<QRgb, int> counts;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            counts[picture.pixel(x, y) | 0xFF000000] += 1;
        }
    }
    QRgb mode = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            mode = it.key();
        }
    }
    const QColor background = QColor::fromRgb(mode);
    QColor text = background;
    qreal strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor color = QColor::fromRgb(it.key());
        if (const qreal ratio = contrastRatio(color, background); ratio > strongest) {
            strongest = ratio;
            text = color;
        }
    }
    return Sample{background, text, counts.keys()};
}

// A plain label draws its palette's text colour, which thin strokes reach only in part of their
// pixels: where the picture holds it, it is the text's colour. Elsewhere (buttons and fields
// painted by hand, rich text with links, a palette another colour group overrides) the picture tells.
QColor textColour(const QWidget& widget, const Sample& sampled)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label == nullptr || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        return sampled.text;
    }
    const QColor own = over(label->palette().color(label->foregroundRole()), sampled.background);
    const bool inked = contrastRatio(own, sampled.background) >= kNoInk;
    return inked && isPainted(own, sampled) ? own : sampled.text;
}

} // namespace

QStringList lowContrastTexts(const QWidget& window, const QImage& picture, const QString& shot)
{
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString text = shownText(*widget).trimmed();
        if (text.isEmpty() || isIconOrFormulaFont(QFontInfo(widget->font()).family()) || !isReadable(*widget, window)) {
            continue;
        }
        const QRect area = seenPart(*widget, window).boundingRect();
        const std::optional<Sample> sampled = sample(picture, area);
        if (!sampled) {
            continue;
        }
        // No ink at all where the widget stands: a text scrolled mostly out of view, or one a list
        // draws as a picture elsewhere, is read where it is drawn.
        if (contrastRatio(sampled->text, sampled->background) < kNoInk) {
            continue;
        }
        const QColor ink = textColour(*widget, *sampled);
        const QFontInfo font(widget->font());
        const qreal ratio = contrastRatio(ink, sampled->background);
        const qreal needed = requiredContrast(font.pixelSize(), font.weight());
        if (ratio < needed) {
            found << QStringLiteral("%1: the text \"%2\" (%3 on %4) has a contrast of %5:1, below %6:1")
                         .arg(shot, text.left(60), ink.name(), sampled->background.name())
                         .arg(ratio, 0, 'f', 2)
                         .arg(needed, 0, 'f', 1);
        }
    }
    return found;
}

QStringList mixedFamilies(const QWidget& window, const QString& shot)
{
    QHash<QString, QString> firstTextOf;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString text = shownText(*widget).trimmed();
        if (text.isEmpty() || !widget->isVisible()) {
            continue;
        }
        const QString family = QFontInfo(textFont(*widget)).family();
        if (!isIconOrFormulaFont(family) && !firstTextOf.contains(family)) {
            firstTextOf.insert(family, text.left(40));
        }
    }
    if (firstTextOf.size() < 2) {
        return {};
    }
    QStringList families;
    for (auto it = firstTextOf.cbegin(); it != firstTextOf.cend(); ++it) {
        families << QStringLiteral("%1 (\"%2\")").arg(it.key(), it.value());
    }
    families.sort();
    return {QStringLiteral("%1: texts in %2 families: %3").arg(shot).arg(families.size()).arg(families.join(QStringLiteral(", ")))};
}

} // namespace velmora::gallery
