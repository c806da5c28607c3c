#pragma once

#include <QStringList>

namespace velmora {

// The emoji the person chose last, latest first, at most 28, kept in the preferences between runs
// (`preference_keys::emojiRecents`) and removed with the person's data at sign-out.
class EmojiRecents {
public:
    static constexpr int kMax = 28;

    // What the preferences hold; none when they cannot be read.
    static QStringList load();
    // `emoji` moves to the front (or joins it) and the list is saved; the list as it is now.
    static QStringList add(const QString& emoji);
};

} // namespace velmora
