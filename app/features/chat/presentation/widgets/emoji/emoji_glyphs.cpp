/*
 * Keeps drawn emoji pictures in one map that the UI thread and a worker share under a mutex. A
 * painted cell takes its picture from the map or draws it on the spot, while the warmer fills the
 * map ahead, one emoji at a time, until done or told to stop.
 */
#include "features/chat/presentation/widgets/emoji/emoji_glyphs.h"

#include "features/chat/presentation/widgets/emoji/emoji_grid.h"

#include <QMutexLocker>
#include <QPainter>
#include <QtConcurrentRun>

namespace velmora {

EmojiGlyphs& EmojiGlyphs::shared()
{
    static EmojiGlyphs glyphs;
    return glyphs;
}

QString EmojiGlyphs::keyOf(const QString& text, const QColor& ink, qreal ratio)
{
    return QStringLiteral("%1:%2:%3").arg(ink.rgba()).arg(ratio).arg(text);
}

QImage EmojiGlyphs::draw(const QString& text, const QColor& ink, qreal ratio)
{
    // At ratio 1.5 the image is 54 pixels wide, yet the painter still works in 36 units because
    // the ratio is set on it.
    QImage image(QSize(kSide, kSide) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(EmojiGrid::emojiFont());
    painter.setPen(ink);
    painter.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, text);
    painter.end();
    return image;
}

void EmojiGlyphs::keep(const QString& key, const QImage& image)
{
    const QMutexLocker lock(&mutex_);
    images_.insert(key, image);
}

bool EmojiGlyphs::has(const QString& text, const QColor& ink, qreal ratio)
{
    const QMutexLocker lock(&mutex_);
    return images_.contains(keyOf(text, ink, ratio));
}

void EmojiGlyphs::clear()
{
    const QMutexLocker lock(&mutex_);
    images_.clear();
}

QImage EmojiGlyphs::glyph(const QString& text, const QColor& ink, qreal ratio)
{
    const QString key = keyOf(text, ink, ratio);
    {
        const QMutexLocker lock(&mutex_);
        if (const auto kept = images_.constFind(key); kept != images_.constEnd()) {
            return *kept;
        }
    }
    // Drawn without the lock so the other thread is not held up; if both draw the same emoji, the
    // later picture just replaces an equal one.
    const QImage image = draw(text, ink, ratio);
    keep(key, image);
    return image;
}

EmojiGlyphWarmer::~EmojiGlyphWarmer()
{
    stop();
}

void EmojiGlyphWarmer::warm(QStringList texts, const QColor& ink, qreal ratio)
{
    // The old run must end before its flag is replaced, or nothing could stop it any more.
    stop();
    ink_ = ink;
    ratio_ = ratio;
    stopped_ = std::make_shared<std::atomic_bool>(false);
    work_ = QtConcurrent::run([texts = std::move(texts), ink, ratio, stopped = stopped_] {
        EmojiGlyphs& glyphs = EmojiGlyphs::shared();
        for (const QString& text : texts) {
            // Checked before each emoji, so a running job ends after at most one more drawing.
            if (stopped->load()) {
                return;
            }
            if (!glyphs.has(text, ink, ratio)) {
                glyphs.keep(EmojiGlyphs::keyOf(text, ink, ratio), EmojiGlyphs::draw(text, ink, ratio));
            }
        }
    });
}

void EmojiGlyphWarmer::wait()
{
    work_.waitForFinished();
}

void EmojiGlyphWarmer::stop()
{
    if (stopped_) {
        stopped_->store(true);
        work_.waitForFinished();
    }
}

} // namespace velmora
