#include "features/chat/presentation/widgets/emoji/emoji_text_editing.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace velmora {

namespace {

QTextCursor cursorIn(QTextDocument& document, const std::optional<QTextCursor>& cursor)
{
    if (cursor && cursor->document() == &document) {
        return *cursor;
    }
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    return end;
}

} // namespace

QTextCursor insertEmoji(QTextDocument& document, const std::optional<QTextCursor>& cursor, const QString& emoji)
{
    QTextCursor at = cursorIn(document, cursor);
    at.insertText(emoji);
    return at;
}

QTextCursor deleteCharacterBefore(QTextDocument& document, const std::optional<QTextCursor>& cursor)
{
    QTextCursor at = cursorIn(document, cursor);
    if (at.hasSelection()) {
        at.removeSelectedText();
        return at;
    }
    const int position = at.position();
    if (position == 0) {
        return at;
    }
    // The grapheme before the cursor, within the whole text: a flag's two letters, a family joined
    // by zero-width joiners and a skin tone all belong to the character they follow.
    const QString text = document.toPlainText();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(position);
    const qsizetype start = graphemes.toPreviousBoundary();
    at.setPosition(int(start < 0 ? position - 1 : start), QTextCursor::KeepAnchor);
    at.removeSelectedText();
    return at;
}

} // namespace velmora
