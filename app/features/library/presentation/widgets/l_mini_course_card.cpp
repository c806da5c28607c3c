/*
 * Paints a whole course tile by hand inside a button and opens the course when it is clicked.
 * Painting goes from back to front: surface and shadow, picture, dark shade, counts and name, then
 * the hover or press layer and the focus ring. The picture is asked for anew at each paint, and a
 * signal from the shared image store triggers a repaint once one is ready.
 */
#include "features/library/presentation/widgets/l_mini_course_card.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_addition_info.h"
#include "features/library/presentation/widgets/library_images.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kPadding = 8;
constexpr int kNameGap = 5;
constexpr qreal kShade = 0.6;

// Used both to measure the name and to draw it; the two must agree or the ellipsis and the line's
// height come out wrong.
QFont nameFont()
{
    return textTheme().bodyMedium.withSize(14).withWeight(600).font();
}

} // namespace

// The card keeps a plain pointer to the images and uses it at every paint, so they must outlive
// the card.
LMiniCourseCard::LMiniCourseCard(Course course, LibraryImages& images, QWidget* parent)
    : VPressable(parent), course_(std::move(course)), images_(&images)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the card when the pointer enters or leaves, which the state layer needs.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(course_.displayName);
    // The painted name may be cut short, so the tooltip gives it in full.
    setToolTip(course_.displayName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &LMiniCourseCard::open);
    connect(&images, &LibraryImages::ready, this, qOverload<>(&QWidget::update));
}

QSize LMiniCourseCard::sizeHint() const
{
    return {kWidth, kHeight};
}

void LMiniCourseCard::open()
{
    // Without a router above the card, a click does nothing.
    if (AppRouter* router = AppRouter::of(this)) {
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/course-details"), RouteExtra::of(course_));
    }
}


void LMiniCourseCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the shadow, more below because it is shifted down by 1: the card of 220 ×
    // 130 gets a tile of 218 × 127.
    const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -2);
    paintSurface(painter, tile,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = kRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.2), .blur = 2,
                                          .offset = QPointF(0, 1)}},
                 theme);
    const qreal ratio = devicePixelRatioF();
    // The write date is part of the key, so a course that was changed does not share a key with
    // its earlier picture.
    const QString record = QStringLiteral("course:%1:%2").arg(course_.id).arg(course_.writeDate);
    // Size and radius are asked for in device pixels to keep the picture sharp: at a ratio of 2,
    // 218 × 127 becomes 436 × 254 and the radius 24.
    paintLibraryImage(painter, tile, kRadius,
                      images_->picture(record, course_.image1920, (tile.size() * ratio).toSize(), kRadius * ratio), theme);

    // The gradient runs upward, so stop 0 is the bottom edge, with an alpha of 153 (0.6 of 255),
    // and the top is fully clear.
    QLinearGradient shade(tile.bottomLeft(), tile.topLeft());
    shade.setColorAt(0, QColor(0, 0, 0, qRound(255 * kShade)));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    QPainterPath shape;
    shape.addRoundedRect(tile, kRadius, kRadius);
    painter.fillPath(shape, shade);

    const LibraryTexts& texts = l10n(this).library();
    const QRect inner = tile.toRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int countsHeight = LCourseAdditionInfo::height();
    // The text is laid out from the bottom up. QRect::bottom() is one less than top plus height,
    // hence the + 1: inner ends at 120, so counts 16 high would start at 104.
    const QRect counts(inner.left(), inner.bottom() + 1 - countsHeight, inner.width(), countsHeight);
    const QFontMetrics metrics(nameFont());
    const QRect name(inner.left(), counts.top() - kNameGap - metrics.height(), inner.width(), metrics.height());
    painter.setFont(nameFont());
    painter.setPen(Qt::white);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(course_.displayName, Qt::ElideRight, name.width()));
    LCourseAdditionInfo::paint(painter, counts, Qt::AlignLeft, course_, true, texts, theme, Qt::white);

    // Comes after the texts so that the tint covers the whole tile.
    paintStateLayer(painter, tile, kRadius, Qt::white, InteractionState::of(*this, keyboardFocus_));
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, tile, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
