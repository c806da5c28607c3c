#pragma once

// Reads a built document back as the pieces a reader sees: each run of text with its format and its
// block, and each drawn object with its kind.

#include "core/common/rich_text/rich_text_objects.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <vector>

namespace velmora::test {

struct Piece {
    QString text;
    QTextCharFormat format;
    QTextBlock block;

    bool isObject(int type) const { return text == QString(QChar::ObjectReplacementCharacter) && format.objectType() == type; }
};

inline std::vector<Piece> piecesOf(const QTextDocument& document)
{
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            if (text.contains(QChar::ObjectReplacementCharacter)) {
                // One piece per object character, so each object can be read on its own.
                QString run;
                for (const QChar c : text) {
                    if (c == QChar::ObjectReplacementCharacter) {
                        if (!run.isEmpty()) {
                            pieces.push_back({run, fragment.charFormat(), block});
                            run.clear();
                        }
                        pieces.push_back({QString(c), fragment.charFormat(), block});
                    } else {
                        run += c;
                    }
                }
                if (!run.isEmpty()) {
                    pieces.push_back({run, fragment.charFormat(), block});
                }
            } else {
                pieces.push_back({text, fragment.charFormat(), block});
            }
        }
    }
    return pieces;
}

inline std::vector<Piece> objectsOf(const QTextDocument& document, int type)
{
    std::vector<Piece> objects;
    for (const Piece& piece : piecesOf(document)) {
        if (piece.isObject(type)) {
            objects.push_back(piece);
        }
    }
    return objects;
}

// The first piece whose text holds `text`.
inline const Piece* pieceWith(const std::vector<Piece>& pieces, const QString& text)
{
    const auto found = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.text.contains(text); });
    return found == pieces.end() ? nullptr : &*found;
}

} // namespace velmora::test
