#pragma once

#include <QColor>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>

namespace velmora {

// The emoji drawn once and then copied: the colour font's glyphs are compressed pictures, unpacked
// on every draw, which alone would take a search's redraw past a frame. Pictures are kept per ink
// (the colour of the few emoji the fonts draw plain) and pixel ratio, for the run.
class EmojiGlyphs {
public:
    // A cell's side: the emoji at its size with room for its overhang.
    static constexpr int kSide = 36;

    static EmojiGlyphs& shared();

    // The picture of `text`, drawn now when not kept yet (on the UI thread).
    QImage glyph(const QString& text, const QColor& ink, qreal ratio);
    bool has(const QString& text, const QColor& ink, qreal ratio);
    // Forgets every picture, as at the start of a run (for benchmarks of a first drawing).
    void clear();

private:
    friend class EmojiGlyphWarmer;
    static QString keyOf(const QString& text, const QColor& ink, qreal ratio);
    static QImage draw(const QString& text, const QColor& ink, qreal ratio);
    void keep(const QString& key, const QImage& image);

    QMutex mutex_;
    QHash<QString, QImage> images_;
};

// Draws the emoji a panel may show on a worker thread ahead of the person, so a category or a
// search finds them drawn. It stops and waits for its thread when it goes, with its panel.
class EmojiGlyphWarmer {
public:
    EmojiGlyphWarmer() = default;
    EmojiGlyphWarmer(const EmojiGlyphWarmer&) = delete;
    EmojiGlyphWarmer& operator=(const EmojiGlyphWarmer&) = delete;
    ~EmojiGlyphWarmer();

    // Whether it draws, or drew, for `ink` and `ratio`.
    bool covers(const QColor& ink, qreal ratio) const { return stopped_ && ink == ink_ && ratio == ratio_; }
    // Starts drawing `texts` for `ink` and `ratio` instead of what it drew for before.
    void warm(QStringList texts, const QColor& ink, qreal ratio);
    // Waits until the drawing started last is done (for benchmarks and tests).
    void wait();

private:
    void stop();

    QColor ink_;
    qreal ratio_ = 0;
    std::shared_ptr<std::atomic_bool> stopped_;
    QFuture<void> work_;
};

} // namespace velmora
