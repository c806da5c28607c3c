/*
 * Draws an agent's name beside a coloured sparkle in a chip sized to fit. sizeHint and paintEvent
 * share the padding constants and labelFont, so a change to the measuring must be matched in the
 * drawing or the name no longer fits. The agent is fixed at construction, and without one nothing
 * is painted.
 */
#include "features/chat/presentation/widgets/chat_agent_chip.h"

#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/utils/theme_record_colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kIcon = 14;
constexpr qreal kGap = 4;
constexpr qreal kPaddingX = 8;
constexpr qreal kPaddingY = 4;

QFont labelFont()
{
    return textTheme().labelSmall.withWeight(600).font();
}

} // namespace

ChatAgentChip::ChatAgentChip(std::optional<ChatAgent> agent, QWidget* parent) : QWidget(parent), agent_(std::move(agent))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tests the member, since the parameter has been moved from.
    if (agent_) {
        setAccessibleName(agent_->name);
        setToolTip(agent_->description.isEmpty() ? agent_->name : agent_->description);
    } else {
        setFixedSize(0, 0);
    }
}

QSize ChatAgentChip::sizeHint() const
{
    if (!agent_) {
        return {0, 0};
    }
    const QFontMetricsF metrics(labelFont());
    // A name 40 wide gives 8 + 14 + 4 + 40 + 8 = 74. Rounding up below keeps a fractional advance
    // from cutting the last letter.
    const qreal width = kPaddingX + kIcon + kGap + metrics.horizontalAdvance(agent_->name) + kPaddingX;
    const qreal height = std::max(kIcon, metrics.height()) + 2 * kPaddingY;
    return {qCeil(width), qCeil(height)};
}

void ChatAgentChip::paintEvent(QPaintEvent*)
{
    if (!agent_) {
        return;
    }
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that a one-pixel line centred on this rectangle covers whole pixels
    // instead of blurring over two.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintSurface(painter, chip,
                 {.fill = ThemeColor(&ColorScheme::onSurface).withOpacity(0.05),
                  .border = ThemeColor(&ColorScheme::onSurface).withOpacity(0.2),
                  .radius = tokens::radiusSmall},
                 theme);
    const QColor sparkle = ChatAgent::getColorFromSlug(agent_->slug, recordColorsOf(theme));
    const QRectF glyph(kPaddingX, (height() - kIcon) / 2, kIcon, kIcon);
    icon(QStringLiteral("auto_awesome"), kIcon, sparkle).paint(&painter, glyph.toAlignedRect());
    painter.setFont(labelFont());
    painter.setPen(theme.colors.onSurface);
    // Starts at 8 + 14 + 4 = 26 and leaves the right padding free, so a chip 74 wide gives the
    // name the 40 measured in sizeHint.
    const QRectF text(glyph.right() + kGap, 0, width() - glyph.right() - kGap - kPaddingX, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, agent_->name);
}

} // namespace velmora
