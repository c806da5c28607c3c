/*
 * Draws icons as text: an icon's name, set in an icon font, is replaced by a single glyph through
 * the font's ligatures. icon() packs name, size, colour and style into an engine, and both direct
 * painting and pixmap requests end in its paint(). Painting and hasIcon() ask the same cached
 * check, so a name reported as missing is also one that draws nothing. The cache is a static
 * without a lock, so calls belong on one thread.
 */
#include "core/theme/app_icons.h"

#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcIcons, "velmora.theme.icons")

// Material's opacity for a disabled control's content.
constexpr qreal kDisabledOpacity = 0.38;

QFont iconFont(IconStyle style, qreal pixelSize)
{
    QFont font(app_fonts::iconFamily(style));
    // Qt accepts only pixel sizes above zero, so an empty target rectangle still gets a 1 px font.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    // Without this, Qt could take letters the icon font lacks from another font, and an unknown
    // name might appear as text.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The font draws a name as one glyph through its ligatures; a name it does not know stays a row of
// letters.
bool knownName(const QString& name, IconStyle style)
{
    static QHash<QPair<QString, int>, bool> known;
    const auto key = qMakePair(name, int(style));
    if (const auto found = known.constFind(key); found != known.cend()) {
        return *found;
    }
    // The size is fixed at 24 because only the number of glyphs matters, which is also why the
    // cache key holds no size.
    QTextLayout layout(name, iconFont(style, 24));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    const bool single = !name.isEmpty() && runs.size() == 1 && runs.first().glyphIndexes().size() == 1;
    if (!single) {
        qCWarning(lcIcons).noquote() << "The icon font has no icon named " + name;
    }
    // Failures are stored too, which limits the warning to one for each pair of name and style.
    known.insert(key, single);
    return single;
}

class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(QString name, qreal size, QColor color, IconStyle style)
        : name_(std::move(name)), size_(size), color_(std::move(color)), style_(style)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        if (!knownName(name_, style_)) {
            return;
        }
        // The glyph fits the shorter side and is centred: a 40 x 24 rectangle gets a 24 px glyph.
        // The nominal size plays no part here.
        const qreal side = qMin(rect.width(), rect.height());
        QColor color = color_;
        if (mode == QIcon::Disabled) {
            color.setAlphaF(color.alphaF() * kDisabledOpacity);
        }
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->setPen(color);
        painter->setFont(iconFont(style_, side));
        painter->drawText(QRectF(rect), Qt::AlignCenter, name_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // At scale 2, a 24 x 24 request allocates 48 x 48 device pixels. The ratio is set before
        // the painter opens, so paint() still works in 24 x 24 logical coordinates.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined, so it must be cleared even when paint() then draws
        // nothing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Never reports more than the nominal size: a 24 px icon asked for 48 x 32 answers 24 x
        // 24, and asked for 16 x 20 answers 16 x 16.
        const int side = qMin(qMin(size.width(), size.height()), qRound(size_));
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(qRound(size_), qRound(size_))};
    }

    QString iconName() override { return name_; }
    QString key() const override { return QStringLiteral("velmora-glyph"); }
    QIconEngine* clone() const override { return new GlyphIconEngine(name_, size_, color_, style_); }

private:
    QString name_;
    qreal size_;
    QColor color_;
    IconStyle style_;
};

} // namespace

QIcon icon(const QString& name, qreal size, const QColor& color, IconStyle style)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(name, size, color, style));
}

bool hasIcon(const QString& name, IconStyle style)
{
    return knownName(name, style);
}

} // namespace velmora
