#include "features/notification/presentation/widgets/notification_skeleton.h"

#include "core/common/widgets/painted_row_list.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/skeleton_message.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/notification_card_texts.h"
#include "features/notification/presentation/widgets/notification_cards.h"
#include "l10n/l10n_helper.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr qreal kBone = 12;
constexpr qreal kBandWidth = 0.33;
constexpr qreal kBandOpacity = 0.6;
constexpr int kCardSpacing = int(tokens::spaceSm);

} // namespace

NotificationSkeleton::NotificationSkeleton(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize NotificationSkeleton::sizeHint() const
{
    return {360, (NotificationCards::cardHeight() + kCardSpacing) * 6};
}

void NotificationSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void NotificationSkeleton::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void NotificationSkeleton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const NotificationTexts& texts = l10n(this).notification();
    const Message example = helpers::getSkeletonMessage(texts.notificationSkeletonBody());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int inset = PaintedRowList::sideInsetFor(width());
    const QRectF column = QRectF(rect()).adjusted(inset, tokens::spaceLg, -inset, 0);
    const qreal pad = tokens::spaceMd;
    const qreal avatar = NotificationCards::kAvatarSize;
    const qreal textLeft = column.left() + pad + avatar + pad;
    const qreal textWidth = std::max(0.0, column.right() - pad - textLeft);
    const qreal subjectBone = std::min(textWidth * 0.6, qreal(QFontMetrics(textTheme().titleSmall.font())
                                                                 .horizontalAdvance(notificationSubject(texts, example))));
    const qreal bodyBone = std::min(textWidth, qreal(QFontMetrics(textTheme().bodySmall.font())
                                                          .horizontalAdvance(example.body.value_or(QString()))));
    const int step = NotificationCards::cardHeight() + kCardSpacing;
    QPainterPath bones;
    for (int card = 0; card < kCards && column.top() + card * step < height(); ++card) {
        const QRectF box(column.left(), column.top() + card * step, column.width(), NotificationCards::cardHeight());
        paintSurface(painter, box,
                     {.fill = ThemeColor(&ColorScheme::surface),
                      .border = ThemeColor(&ColorScheme::outline).withOpacity(0.08),
                      .radius = tokens::radiusMedium},
                     theme);
        bones.addEllipse(QRectF(box.left() + pad, box.top() + pad, avatar, avatar));
        const qreal top = box.top() + pad + 4;
        bones.addRoundedRect(QRectF(textLeft, top, subjectBone, kBone), kBone / 2, kBone / 2);
        bones.addRoundedRect(QRectF(textLeft, top + kBone + tokens::spaceSm, bodyBone, kBone), kBone / 2, kBone / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.surfaceContainerHighest);
    painter.drawPath(bones);

    const qreal band = column.width() * kBandWidth;
    const qreal centre = column.left() - band + (column.width() + 2 * band) * cycle_.currentValue().toReal();
    QLinearGradient sweep(centre - band / 2, 0, centre + band / 2, 0);
    const QColor light = withOpacity(theme.colors.surface, kBandOpacity);
    sweep.setColorAt(0, withOpacity(light, 0));
    sweep.setColorAt(0.5, light);
    sweep.setColorAt(1, withOpacity(light, 0));
    painter.setClipPath(bones);
    painter.fillRect(rect(), sweep);
}

} // namespace velmora
