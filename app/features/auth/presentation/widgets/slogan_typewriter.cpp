/*
 * Works out the visible text purely from the time passed in, without a timer: the owner asks as
 * often as it wants to repaint. Late calls are caught up by stepping through the endings that
 * would have finished.
 */
#include "features/auth/presentation/widgets/slogan_typewriter.h"

#include <QTextBoundaryFinder>

namespace velmora {

SloganTypewriter::SloganTypewriter(QStringList endings, qint64 startMs) : endings_(std::move(endings)), startedAt_(startMs)
{
    begin(0, startMs);
}

void SloganTypewriter::setEndings(QStringList endings)
{
    endings_ = std::move(endings);
}

QStringList SloganTypewriter::graphemes(const QString& text)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start) {
            parts << text.mid(start, end - start);
        }
        start = end;
    }
    return parts;
}

void SloganTypewriter::begin(int index, qint64 atMs)
{
    // The remainder wraps past the last ending, and also fits an index to a list that setEndings()
    // has made shorter.
    index_ = endings_.isEmpty() ? 0 : index % int(endings_.size());
    shown_ = endings_.isEmpty() ? QStringList() : graphemes(endings_.at(index_));
    startedAt_ = atMs;
}

QString SloganTypewriter::textAt(qint64 nowMs)
{
    if (nowMs < startedAt_) {
        // The clock went back: the ending shown starts again rather than waiting for the lost time.
        startedAt_ = nowMs;
    }
    for (;;) {
        // Five graphemes last 5 * 40 + 1500 = 1700 ms: at 90 ms two are shown, from 200 ms all
        // five.
        const qint64 length = kGraphemeMs * shown_.size() + kHoldMs;
        const qint64 elapsed = nowMs - startedAt_;
        if (elapsed < length) {
            const qsizetype typed = std::min<qsizetype>(shown_.size(), elapsed / kGraphemeMs);
            return shown_.mid(0, typed).join(QString());
        }
        // Starts at the exact end of the previous ending, not at the time asked, so delays do not
        // add up.
        begin(index_ + 1, startedAt_ + length);
    }
}

} // namespace velmora
