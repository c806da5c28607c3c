#include "features/chat/presentation/widgets/chat_composer_icons.h"

#include "core/common/enums/agent_types.h"
#include "core/common/widgets/v_file_card.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/utils/file_names.h"

#include <QPainter>

namespace velmora {

QString agentIconOf(const std::optional<QString>& slug)
{
    const QString kind = slug.value_or(QString()).toLower();
    if (kind == agentSlug(AgentTypes::search)) {
        return QStringLiteral("search");
    }
    if (kind == agentSlug(AgentTypes::research)) {
        return QStringLiteral("trending_up");
    }
    if (kind == agentSlug(AgentTypes::paper)) {
        return QStringLiteral("menu_book");
    }
    return QStringLiteral("auto_awesome");
}

// The agent's glyph and name sit on the page or a raised surface, so its hue comes in the tone that
// reads there: the brand blue and the accent yellow themselves fall below 3:1 in one theme or the other.
// The hues follow the agent's own: search green, the paper agent the accent, every other the brand's.
ThemeColor agentToneOf(const std::optional<QString>& slug)
{
    const QString kind = slug.value_or(QString()).toLower();
    if (kind == QLatin1StringView("search")) {
        return &ComponentColors::successText;
    }
    if (kind == QLatin1StringView("nerith")) {
        return &ComponentColors::accentText;
    }
    return &ComponentColors::primaryText;
}

QColor agentColorOf(const std::optional<QString>& slug, const AppTheme& theme)
{
    return agentToneOf(slug).resolve(theme);
}

QString fileTypeIconOf(const QString& name)
{
    switch (fileTypeImageOf(name)) {
    case FileTypeImage::pdf:
        return QStringLiteral("picture_as_pdf");
    case FileTypeImage::word:
        return QStringLiteral("description");
    case FileTypeImage::powerpoint:
        return QStringLiteral("slideshow");
    case FileTypeImage::document:
        break;
    }
    const QString extension = helpers::fileExtension(name);
    if (extension == u"xls" || extension == u"xlsx") {
        return QStringLiteral("table_chart");
    }
    return QStringLiteral("insert_drive_file");
}

ChatAgentIcon::ChatAgentIcon(std::optional<QString> slug, qreal size, QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), size_(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void ChatAgentIcon::setSlug(std::optional<QString> slug)
{
    slug_ = std::move(slug);
    update();
}

QSize ChatAgentIcon::sizeHint() const
{
    return {qRound(size_), qRound(size_)};
}

void ChatAgentIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppTheme& theme = appTheme(this);
    icon(agentIconOf(slug_), size_, agentColorOf(slug_, theme)).paint(&painter, rect());
}

} // namespace velmora
