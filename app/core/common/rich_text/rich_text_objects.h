#pragma once

#include "core/common/rich_text/math_layout.h"

#include <QObject>
#include <QTextObjectInterface>

#include <vector>

class QTextDocument;

namespace velmora {

// The things a rich text draws itself, each an object character in the document: formulas, icons
// (a link's arrow, check and radio boxes), a horizontal rule and a source reference's badge.
class RichTextObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    enum ObjectType { math = QTextFormat::UserObject + 1, icon, rule, reference };
    enum Property {
        mathIndex = QTextFormat::UserProperty + 1, // into formulas()
        mathDisplay,                               // a display formula, centred on its own line
        iconName,
        iconSize,
        iconGap,         // space before the icon
        referenceNumber, // the "n" of "[n]"
        objectColor,     // the colour an icon, rule or badge is drawn in
        quoteDepth,      // a block inside block quotes: how deep
    };

    // The document's objects, registered with its layout the first time.
    static RichTextObjects& of(QTextDocument& document);

    // The format of an object character showing a formula; the formula is kept here.
    QTextCharFormat mathFormat(math::MathLayout layout, bool display, const QTextCharFormat& base);
    static QTextCharFormat iconFormat(const QString& name, qreal size, qreal gap, const QColor& color,
                                      const QTextCharFormat& base);
    static QTextCharFormat ruleFormat(const QColor& color, const QTextCharFormat& base);
    static QTextCharFormat referenceFormat(int number, const QColor& color, const QTextCharFormat& base);

    const std::vector<math::MathLayout>& formulas() const { return formulas_; }

    // Forgets the formulas, when the document is built again.
    void clearFormulas() { formulas_.clear(); }

    // The colour TeX shown as written is drawn in.
    void setSourceColor(const QColor& color) { sourceColor_ = color; }

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    explicit RichTextObjects(QTextDocument& document);

    // A formula wider than the text is drawn smaller, so it is never cut.
    qreal mathScale(const QTextDocument& document, const math::MathBox& box) const;

    std::vector<math::MathLayout> formulas_;
    QColor sourceColor_;
};

} // namespace velmora
