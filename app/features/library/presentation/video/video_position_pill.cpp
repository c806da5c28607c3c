/*
 * Shows one short text behind an icon on a pill-shaped surface that the widget paints itself. The
 * look given at construction decides both the colour of icon and text and the fill under them,
 * while the label alone holds the text.
 */
#include "features/library/presentation/video/video_position_pill.h"

#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kIconSize = 16;

// Paired with the fills in paintEvent: a new look needs a colour here and a surface there.
ThemeColor contentColor(VideoPositionPill::Look look)
{
    return look == VideoPositionPill::Look::primary ? ThemeColor(&ColorScheme::onPrimary) : ThemeColor(&ColorScheme::onSurface);
}

} // namespace

VideoPositionPill::VideoPositionPill(Look look, QWidget* parent) : QWidget(parent), look_(look)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceXs), int(tokens::spaceMd), int(tokens::spaceXs));
    row->setSpacing(int(tokens::spaceXs) + 2);
    auto* listIcon = new VIcon(QStringLiteral("playlist_play"), kIconSize, contentColor(look), this);
    row->addWidget(listIcon);
    label_ = new VLabel({}, textTheme().labelLarge.withWeight(600), contentColor(look), this);
    row->addWidget(label_);
    // Fixed both ways, so a layout gives the pill its size hint, which follows the text, and does
    // not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VideoPositionPill::setText(const QString& text)
{
    label_->setText(text);
    setAccessibleName(text);
}

QString VideoPositionPill::text() const
{
    return label_->text();
}

void VideoPositionPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so a one-pixel border centred on the edge stays inside the
    // widget. A height of 28 gives a pill 27 high with a radius of 13.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    if (look_ == Look::primary) {
        paintSurface(painter, pill, {.fill = ThemeColor(&ColorScheme::primary), .radius = radius}, appTheme(this));
    } else {
        paintSurface(painter, pill,
                     {.fill = ThemeColor(&ColorScheme::surfaceContainerHigh),
                      .border = ThemeColor(&ColorScheme::outlineVariant),
                      .radius = radius},
                     appTheme(this));
    }
}

} // namespace velmora
