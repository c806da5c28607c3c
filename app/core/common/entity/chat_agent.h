#pragma once

#include "core/common/entity/theme_colors.h"

#include <QColor>
#include <QString>

#include <optional>

namespace velmora {

// An assistant agent the user can address.
struct ChatAgent {
    qint64 id = 0;
    QString name;
    qint64 sequence = 0;
    QString slug;
    QString description;

    // The colour of an agent kind, whatever the letter case of its slug.
    static QColor getColorFromSlug(const std::optional<QString>& slug, const ThemeColors& colors);

    friend bool operator==(const ChatAgent&, const ChatAgent&) = default;
};

} // namespace velmora
