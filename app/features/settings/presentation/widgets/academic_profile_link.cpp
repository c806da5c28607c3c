/*
 * Draws a pressable two-line row by hand and works out its own height from the wrapped text.
 * setTexts stores both strings and asks for a new layout and a repaint. textRect gives the
 * horizontal span left between the two icons, and both heightForWidth and paintEvent measure the
 * title and subtitle in it with the same fonts. That shared measurement makes the height handed to
 * the layout match what is painted, so a change to fonts, gaps or icon sizes has to reach both.
 */
#include "features/settings/presentation/widgets/academic_profile_link.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kArrowSize = 20;
constexpr qreal kLineGap = 2;

QFont titleFont()
{
    return textTheme().bodyLarge.withWeight(600).font();
}

QFont subtitleFont()
{
    return textTheme().bodySmall.font();
}

} // namespace

AcademicProfileLink::AcademicProfileLink(QWidget* parent) : VPressable(parent)
{
    setObjectName(QStringLiteral("academicProfileLink"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AcademicProfileLink::setTexts(const QString& title, const QString& subtitle)
{
    setText(title);
    subtitle_ = subtitle;
    // The subtitle is not part of the button's text, so assistive tools get it as the description.
    setAccessibleDescription(subtitle);
    // New texts may wrap to a different number of lines, so the layout has to ask for the height
    // again; update() covers the case where the size stays the same.
    updateGeometry();
    update();
}

QRectF AcademicProfileLink::textRect(int width) const
{
    const qreal left = tokens::spaceMd + kIconSize + tokens::spaceLg;
    const qreal right = width - tokens::spaceMd - kArrowSize - tokens::spaceMd;
    // On a very narrow row the icons and margins can exceed the width; the clamp keeps the text
    // width from going negative.
    return QRectF(left, 0, std::max<qreal>(0, right - left), 0);
}

int AcademicProfileLink::heightForWidth(int width) const
{
    const qreal textWidth = textRect(width).width();
    // The height of 1e6 is in effect unlimited, so the wrapped text is measured in full and only
    // the width constrains it.
    const qreal title = QFontMetricsF(titleFont()).boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, text()).height();
    const qreal subtitle =
        QFontMetricsF(subtitleFont()).boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, subtitle_).height();
    // Rounded up, since a fractional height cut down would clip the last line.
    return qCeil(title + kLineGap + subtitle + 2 * tokens::spaceMd);
}

QSize AcademicProfileLink::sizeHint() const
{
    return {400, heightForWidth(400)};
}

QSize AcademicProfileLink::minimumSizeHint() const
{
    return {200, heightForWidth(200)};
}

void AcademicProfileLink::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintStateLayer(painter, box, tokens::radiusSmall, theme.colors.onSurface,
                    InteractionState::of(*this, keyboardFocus_), tokens::rowStates);
    // Qualified with the namespace because QAbstractButton has its own icon() member, which would
    // hide the free function here.
    velmora::icon(QStringLiteral("school"), kIconSize, theme.colors.primary)
        .paint(&painter, QRectF(tokens::spaceMd, (height() - kIconSize) / 2, kIconSize, kIconSize).toRect());
    // The arrow is requested at 20 * 0.8 = 16 but placed in the full 20 box, the width that
    // textRect sets aside for it.
    velmora::icon(QStringLiteral("arrow_forward_ios"), kArrowSize * 0.8, theme.colors.onSurfaceVariant)
        .paint(&painter,
               QRectF(width() - tokens::spaceMd - kArrowSize, (height() - kArrowSize) / 2, kArrowSize, kArrowSize).toRect());

    const QRectF area = textRect(width());
    const QFontMetricsF titleMetrics(titleFont());
    const qreal titleHeight =
        titleMetrics.boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWordWrap, text()).height();
    const qreal subtitleHeight = QFontMetricsF(subtitleFont())
                                     .boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWordWrap, subtitle_)
                                     .height();
    // Centres the two lines as one block: in a row 80 high with a title of 24 and a subtitle of
    // 16, top is (80 - 24 - 2 - 16) / 2 = 19.
    const qreal top = (height() - titleHeight - kLineGap - subtitleHeight) / 2;
    painter.setFont(titleFont());
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRectF(area.left(), top, area.width(), titleHeight), Qt::TextWordWrap, text());
    painter.setFont(subtitleFont());
    painter.setPen(theme.colors.onSurfaceVariant);
    painter.drawText(QRectF(area.left(), top + titleHeight + kLineGap, area.width(), subtitleHeight), Qt::TextWordWrap,
                     subtitle_);
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, tokens::radiusSmall, theme.components.focusRing);
    }
}

} // namespace velmora
