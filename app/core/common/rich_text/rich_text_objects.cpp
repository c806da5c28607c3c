/*
 * Lays out and paints the custom object characters of a text document. The format functions store
 * what an object needs in a character format, and the document's layout later hands that format
 * back to intrinsicSize for its space and to drawObject for its painting. Formulas are the
 * exception: their layouts stay in formulas_ and the format carries just an index. The two
 * callbacks repeat the same scale, padding and font calculations, so a change in one must be made
 * in the other.
 */
#include "core/common/rich_text/rich_text_objects.h"

#include "core/theme/app_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

namespace velmora {
namespace {

constexpr qreal kRuleHeight = 17;
constexpr qreal kDisplayPadding = 6;
// Italic glyphs reach past their advance on both sides.
constexpr qreal kMathSidePadding = 2;

// Inline objects sit on the line with their middle half an x-height above the baseline (the text
// layout's own rule for middle alignment); a formula's box is padded to be symmetric around that
// line, so its baseline lands on the text's. Gives the padded height and where the baseline lies in it.
struct MiddleFit {
    qreal height;
    qreal baseline;
};

// With an ascent of 20, a descent of 4 and an x-height of 8, the box reaches 16 above the middle
// line and 8 below it. The larger half is doubled to a height of 32, and the baseline lies 16 + 4
// = 20 from the top; the extra 8 end up as blank space underneath.
MiddleFit middleFit(const QTextFormat& format, qreal ascent, qreal descent)
{
    const qreal halfX = QFontMetrics(format.toCharFormat().font()).xHeight() / 2.0;
    const qreal above = ascent - halfX;
    const qreal below = descent + halfX;
    const qreal half = std::max(above, below);
    return {2 * half, half + halfX};
}

} // namespace

// The document becomes the parent, so it deletes this object and `of` can find it again. The
// handlers belong to the layout in place now; a layout set on the document later would not have
// them.
RichTextObjects::RichTextObjects(QTextDocument& document) : QObject(&document)
{
    auto* layout = document.documentLayout();
    for (const int type : {math, icon, rule, reference}) {
        layout->registerHandler(type, this);
    }
}

// Looks among direct children only, since that is where the constructor puts the object. The
// reference lives as long as the document.
RichTextObjects& RichTextObjects::of(QTextDocument& document)
{
    if (auto* existing = document.findChild<RichTextObjects*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new RichTextObjects(document);
}

QTextCharFormat RichTextObjects::mathFormat(math::MathLayout layout, bool display, const QTextCharFormat& base)
{
    QTextCharFormat format = base;
    format.setObjectType(math);
    // The index is the size before the push below, so this has to come first. It holds until
    // clearFormulas; a format kept beyond that finds no formula, or a later one stored under the
    // same number.
    format.setProperty(mathIndex, int(formulas_.size()));
    format.setProperty(mathDisplay, display);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    formulas_.push_back(std::move(layout));
    return format;
}

QTextCharFormat RichTextObjects::iconFormat(const QString& name, qreal size, qreal gap, const QColor& color,
                                            const QTextCharFormat& base)
{
    QTextCharFormat format = base;
    format.setObjectType(icon);
    format.setProperty(iconName, name);
    format.setProperty(iconSize, size);
    format.setProperty(iconGap, gap);
    format.setProperty(objectColor, color);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return format;
}

QTextCharFormat RichTextObjects::ruleFormat(const QColor& color, const QTextCharFormat& base)
{
    QTextCharFormat format = base;
    format.setObjectType(rule);
    format.setProperty(objectColor, color);
    return format;
}

QTextCharFormat RichTextObjects::referenceFormat(int number, const QColor& color, const QTextCharFormat& base)
{
    QTextCharFormat format = base;
    format.setObjectType(reference);
    format.setProperty(referenceNumber, number);
    format.setProperty(objectColor, color);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return format;
}

// With a text width of 400 and a margin of 4, 390 is available, so a box 780 wide gets a scale of
// 0.5 and a narrower one than 390 keeps 1. A document without a set width reports -1, which makes
// the available width negative and leaves the formula at full size.
qreal RichTextObjects::mathScale(const QTextDocument& document, const math::MathBox& box) const
{
    const qreal available = document.textWidth() - 2 * document.documentMargin() - 2;
    return available > 0 && box.width > available ? available / box.width : 1.0;
}

QSizeF RichTextObjects::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    switch (format.objectType()) {
    case math: {
        // A negative index becomes a huge one in the cast, so the one comparison below catches it
        // as well as an index past the end.
        const auto index = size_t(format.intProperty(mathIndex));
        if (index >= formulas_.size()) {
            return {};
        }
        const math::MathBox& box = formulas_[index].box;
        const qreal scale = mathScale(*document, box);
        // Ascent and descent are scaled before the fit, because the x-height it uses belongs to
        // the surrounding text, which is not scaled.
        const MiddleFit fit = middleFit(format, box.ascent * scale, box.descent * scale);
        const qreal padding = format.boolProperty(mathDisplay) ? 2 * kDisplayPadding : 0;
        return {box.width * scale + 2 * kMathSidePadding, fit.height + padding};
    }
    case icon:
        return {format.doubleProperty(iconGap) + format.doubleProperty(iconSize), format.doubleProperty(iconSize)};
    case rule:
        // Clamped at 0 because an unset text width of -1 would give a negative size.
        return {std::max(0.0, document->textWidth() - 2 * document->documentMargin() - 4), kRuleHeight};
    case reference: {
        const QFont font = format.toCharFormat().font();
        QFont small = font;
        // Three quarters of the text's size but at least 9: 16 gives 12, while 10 gives 8 and is
        // raised to 9. A font set in points reports a pixel size of -1 and so also gets 9.
        small.setPixelSize(std::max(9, qRound(font.pixelSize() * 0.75)));
        small.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(small);
        const QString text = QString::number(format.intProperty(referenceNumber));
        return {metrics.horizontalAdvance(text) + 12, metrics.height() + 2};
    }
    default:
        return {};
    }
}

void RichTextObjects::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                 const QTextFormat& format)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor color = format.colorProperty(objectColor);
    switch (format.objectType()) {
    case math: {
        const auto index = size_t(format.intProperty(mathIndex));
        if (index >= formulas_.size()) {
            // Leaves the switch rather than the function, so the painter's state is still restored
            // at the end.
            break;
        }
        const math::MathBox& box = formulas_[index].box;
        const qreal scale = mathScale(*document, box);
        const MiddleFit fit = middleFit(format, box.ascent * scale, box.descent * scale);
        const qreal padding = format.boolProperty(mathDisplay) ? kDisplayPadding : 0;
        const QColor text = format.toCharFormat().foreground().color();
        // Moves the origin to the left end of the formula's baseline. This precedes the scaling
        // because the padding and the fitted baseline are already in document units and would
        // otherwise shrink too.
        painter->translate(rect.left() + kMathSidePadding, rect.top() + padding + fit.baseline);
        painter->scale(scale, scale);
        box.paint(*painter, {0, 0}, text, sourceColor_.isValid() ? sourceColor_ : text);
        break;
    }
    case icon: {
        const qreal size = format.doubleProperty(iconSize);
        // The gap is part of the object's width and lies on its left, so the icon starts after it.
        const QRectF area(rect.left() + format.doubleProperty(iconGap), rect.top(), size, size);
        velmora::icon(format.stringProperty(iconName), size, color).paint(painter, area.toAlignedRect());
        break;
    }
    case rule: {
        painter->setPen(QPen(color, 1));
        // The half puts a line of width 1 on a single pixel row when the painter is unscaled: a
        // centre of 108.5 rounds to 109, and the line at 109.5 covers 109 to 110.
        const qreal y = std::round(rect.center().y()) + 0.5;
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        break;
    }
    case reference: {
        const QFont font = format.toCharFormat().font();
        QFont small = font;
        small.setPixelSize(std::max(9, qRound(font.pixelSize() * 0.75)));
        small.setWeight(QFont::DemiBold);
        const QRectF badge = rect.adjusted(1, 1, -1, -1);
        QColor fill = color;
        fill.setAlphaF(0.22);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        // A radius of half the height makes the ends semicircles.
        painter->drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter->setPen(color);
        painter->setFont(small);
        painter->drawText(badge, Qt::AlignCenter, QString::number(format.intProperty(referenceNumber)));
        break;
    }
    default:
        break;
    }
    painter->restore();
}

} // namespace velmora
