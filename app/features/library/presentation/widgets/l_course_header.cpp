/*
 * Paints the picture across the top of a course's page with a badge over it, and the line of
 * counts shown further down. Both widgets paint from what they were given at construction and take
 * their words from the current language at each paint. The header asks LibraryImages for its
 * picture whenever it paints and repaints when one is ready, while the counts line leaves its
 * wording, measuring and drawing to LCourseAdditionInfo.
 */
#include "features/library/presentation/widgets/l_course_header.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/course/on_picture_colors.h"
#include "features/library/presentation/widgets/l_course_addition_info.h"
#include "features/library/presentation/widgets/library_images.h"

#include "core/common/widgets/live_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kBadgeInset = 20;
constexpr qreal kBadgeIcon = 14;
constexpr qreal kBadgePaddingX = 12;
constexpr qreal kBadgePaddingY = 6;
constexpr qreal kBadgeGap = 6;
constexpr qreal kLetterSpacing = 0.5;

// Used both to measure the badge and to draw it; a different font in either place would make the
// text miss its box.
QFont badgeFont()
{
    QFont font = textTheme().labelSmall.withWeight(700).font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    return font;
}

} // namespace

LCourseHeader::LCourseHeader(LibraryImages& images, const Course& course, QWidget* parent)
    : QWidget(parent), images_(&images), record_(QStringLiteral("course:%1:%2").arg(course.id).arg(course.writeDate)),
      image_(course.image1920)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The signal is not filtered by record, so a picture made ready for a card repaints the header
    // too.
    connect(&images, &LibraryImages::ready, this, qOverload<>(&QWidget::update));
    keepTranslated(this, [this](const AppLocalizations&) { update(); });
}

QString LCourseHeader::badgeText() const
{
    return l10n(this).library().libraryCourseBadge();
}

// Measured from the right edge and the current text. A text 60 wide gives 12 * 2 + 14 + 6 + 60 =
// 104, so in a header 360 wide the badge starts at 360 - 20 - 104 = 236.
QRectF LCourseHeader::badgeRect() const
{
    const QFontMetricsF metrics(badgeFont());
    const qreal width = kBadgePaddingX * 2 + kBadgeIcon + kBadgeGap + metrics.horizontalAdvance(badgeText());
    const qreal height = kBadgePaddingY * 2 + std::max(kBadgeIcon, metrics.height());
    return {this->width() - kBadgeInset - width, kBadgeInset, width, height};
}

void LCourseHeader::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal ratio = devicePixelRatioF();
    // Asked for in device pixels, so the picture stays sharp on a scaled screen: a box 400 wide at
    // ratio 2 requests 800.
    const LibraryImages::Lookup picture =
        images_ ? images_->picture(record_, image_, (box.size() * ratio).toSize(), 0) : LibraryImages::Lookup{};
    paintLibraryImage(painter, box, 0, picture, theme);

    // Darkens from nothing at the top to about 70% black at the bottom. It is drawn before the
    // badge, which therefore keeps its full colour.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(0.5, QColor(0, 0, 0, qRound(255 * 0.3)));
    shade.setColorAt(1, QColor(0, 0, 0, qRound(255 * 0.7)));
    painter.fillRect(box, shade);

    const QRectF badge = badgeRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    // The badge's shadow: the same shape 2 lower, drawn first so that just its lower edge shows.
    painter.drawRoundedRect(badge.translated(0, 2), badge.height() / 2, badge.height() / 2);
    painter.setBrush(brandFillUnderWhite(theme));
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    const QRectF iconBox(badge.left() + kBadgePaddingX, badge.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon);
    icon(QStringLiteral("school"), kBadgeIcon, Qt::white).paint(&painter, iconBox.toAlignedRect());
    painter.setFont(badgeFont());
    painter.setPen(Qt::white);
    // The box runs to the badge's right edge, so it includes the right padding: 72 for a text 60
    // wide, which leaves room for rounding.
    painter.drawText(QRectF(iconBox.right() + kBadgeGap, badge.top(), badge.right() - iconBox.right() - kBadgeGap, badge.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, badgeText());
}

LCourseCountsLine::LCourseCountsLine(const Course& course, QWidget* parent) : QWidget(parent), course_(course)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setAccessibleName(LCourseAdditionInfo::texts(course_, false, texts.library()).join(QStringLiteral(", ")));
        // The width in sizeHint() depends on the language, so the layout has to ask for it again.
        updateGeometry();
        update();
    });
}

QStringList LCourseCountsLine::texts() const
{
    return LCourseAdditionInfo::texts(course_, false, l10n(this).library());
}

QSize LCourseCountsLine::sizeHint() const
{
    return {LCourseAdditionInfo::width(course_, false, l10n(this).library()), LCourseAdditionInfo::height()};
}

// A minimum width of 0 lets the page become narrower than the counts instead of being held open by
// them.
QSize LCourseCountsLine::minimumSizeHint() const
{
    return {0, LCourseAdditionInfo::height()};
}

void LCourseCountsLine::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    LCourseAdditionInfo::paint(painter, rect(), Qt::AlignLeft, course_, false, l10n(this).library(), theme,
                               theme.colors.onSurfaceVariant);
}

} // namespace velmora
