#pragma once

#include "core/theme/theme_color.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

struct AppTheme;

// The icon of an agent by its slug in any case: sparkles for none, the chat agent and any other; a
// magnifier for search, a rising graph for research and an open book for the paper finder.
QString agentIconOf(const std::optional<QString>& slug);
// The agent's colour in the theme in effect.
// The agent's hue as a theme colour, in the tone that reads on the page or a raised surface.
ThemeColor agentToneOf(const std::optional<QString>& slug);
QColor agentColorOf(const std::optional<QString>& slug, const AppTheme& theme);
// The icon of a file by its extension in any case: PDF, text document, table, slides or a plain file.
QString fileTypeIconOf(const QString& name);

// An agent's icon in the agent's colour, following the theme.
class ChatAgentIcon final : public QWidget {
public:
    ChatAgentIcon(std::optional<QString> slug, qreal size, QWidget* parent = nullptr);
    void setSlug(std::optional<QString> slug);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> slug_;
    qreal size_;
};

} // namespace velmora
