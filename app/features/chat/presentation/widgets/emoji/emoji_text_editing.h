#pragma once

#include <QString>
#include <QTextCursor>

#include <optional>

class QTextDocument;

namespace velmora {

// What the emoji panel does to the composer's text. Without a cursor (the person never placed one)
// both work at the text's end. Each gives the cursor to place after the change.

// The emoji at the cursor, over its selection, with the cursor behind it.
QTextCursor insertEmoji(QTextDocument& document, const std::optional<QTextCursor>& cursor, const QString& emoji);

// The character before the cursor goes, a whole emoji (a flag, a family, a toned hand) or letter;
// a selection goes instead when there is one. Nothing changes at the text's start.
QTextCursor deleteCharacterBefore(QTextDocument& document, const std::optional<QTextCursor>& cursor);

} // namespace velmora
