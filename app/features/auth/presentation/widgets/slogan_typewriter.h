#pragma once

#include <QStringList>

namespace velmora {

// The slogan's endings typed one after the other, forever: one grapheme every 40 ms, then the whole
// ending held for 1500 ms, then the next one from empty; after the last comes the first. New endings
// (another language) take over from the next ending on: the one shown finishes as it began.
class SloganTypewriter {
public:
    static constexpr qint64 kGraphemeMs = 40;
    static constexpr qint64 kHoldMs = 1500;

    SloganTypewriter(QStringList endings, qint64 startMs);

    void setEndings(QStringList endings);

    // The text shown at `nowMs` (never earlier than the last time asked).
    QString textAt(qint64 nowMs);
    // The position of the ending shown at the last time asked.
    int index() const { return index_; }

    // The user-perceived characters of a text.
    static QStringList graphemes(const QString& text);

private:
    void begin(int index, qint64 atMs);

    QStringList endings_;
    QStringList shown_;
    int index_ = 0;
    qint64 startedAt_;
};

} // namespace velmora
