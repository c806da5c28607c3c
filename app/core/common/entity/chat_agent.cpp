/*
 * Maps an agent's slug to a theme colour.
 */
#include "core/common/entity/chat_agent.h"

namespace velmora {

QColor ChatAgent::getColorFromSlug(const std::optional<QString>& slug, const ThemeColors& colors)
{
    // No slug becomes the empty text, which matches neither kind and ends at the primary colour.
    const QString kind = slug.value_or(QString()).toLower();
    if (kind == QLatin1StringView("search")) {
        return colors.success();
    }
    if (kind == QLatin1StringView("nerith")) {
        return colors.accent();
    }
    return colors.primary; // "chat", "research" and anything else
}

} // namespace velmora
