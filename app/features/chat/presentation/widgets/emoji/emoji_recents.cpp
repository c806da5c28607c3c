/*
 * Keeps the recent emoji as one space-separated string under a single preference key. Adding one
 * reads the list, reorders it in memory and writes the whole string back.
 */
#include "features/chat/presentation/widgets/emoji/emoji_recents.h"

#include "core/common/providers/preferences.h"

#include <QLoggingCategory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcEmoji)

QStringList EmojiRecents::load()
{
    const auto stored = Preferences::open()->text(preference_keys::emojiRecents);
    if (!stored) {
        qCDebug(lcEmoji).noquote() << "[Emoji] Recent emoji unreadable: " + stored.error().message;
        return {};
    }
    return stored->value_or(QString()).split(u' ', Qt::SkipEmptyParts).mid(0, kMax);
}

QStringList EmojiRecents::add(const QString& emoji)
{
    QStringList recents = load();
    // Dropping earlier copies first keeps the emoji once: adding b to "a b c" gives "b a c".
    recents.removeAll(emoji);
    recents.prepend(emoji);
    recents = recents.mid(0, kMax);
    // A failed save is only logged; the caller still gets the new list.
    if (const auto saved = Preferences::open()->setText(preference_keys::emojiRecents, recents.join(u' ')); !saved) {
        qCDebug(lcEmoji).noquote() << "[Emoji] Recent emoji not saved: " + saved.error().message;
    }
    return recents;
}

} // namespace velmora
