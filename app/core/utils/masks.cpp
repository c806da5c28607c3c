#include "core/utils/masks.h"

#include <QList>

namespace velmora::helpers {

QString maskString(const QString& text)
{
    // Counted in characters, not UTF-16 units, so a character outside the BMP is never cut in half.
    constexpr int shown = 3;
    qsizetype start = text.size();
    for (int kept = 0; start > 0 && kept < shown; ++kept) {
        --start;
        if (start > 0 && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate()) {
            --start;
        }
    }
    if (start == 0) {
        return text;
    }
    const qsizetype hidden = QStringView(text).left(start).toUcs4().size();
    return QString(hidden, u'*') + text.mid(start);
}

QString avatarText(const std::optional<QString>& name)
{
    if (!name || name->isEmpty()) {
        return QStringLiteral("V");
    }
    const qsizetype length = name->size() > 1 && name->at(0).isHighSurrogate() ? 2 : 1;
    return name->left(length).toUpper();
}

} // namespace velmora::helpers
