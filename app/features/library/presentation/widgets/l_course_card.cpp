#include "features/library/presentation/widgets/l_course_card.h"

#include "features/library/presentation/widgets/l_course_addition_info.h"
#include "features/library/presentation/widgets/library_images.h"
#include "features/library/presentation/widgets/text_lines.h"

#include "core/common/rich_text/html_document.h"
#include "core/common/rich_text/rich_text_style.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"

#include <QAbstractTextDocumentLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace velmora {

namespace {

constexpr int kNameGapDesktop = 10;
constexpr int kCountsGapDesktop = 18;
constexpr int kNameGapMobile = 8;
constexpr int kCountsGapMobile = 12;
constexpr int kKeptDescriptions = 600;

QFont nameFont(DeviceType form)
{
    return textTheme().titleLarge.withWeight(form == DeviceType::desktop ? 700 : 600).font();
}

qreal nameLineHeight(DeviceType form)
{
    return form == DeviceType::desktop ? 1.3 : 1.2;
}

int limitOf(DeviceType form)
{
    return form == DeviceType::desktop ? LCourseCard::kDesktopLimit : LCourseCard::kMobileLimit;
}

int mobilePictureHeight(int width)
{
    return int(std::round(width * 9.0 / 16.0));
}

} // namespace

// Where everything of one card goes.
struct LCourseCard::Parts {
    QRect picture;
    QPoint name;
    TextLines nameLines;
    QPoint descriptionAt;
    QTextDocument* description = nullptr;
    QRect counts;
    int height = 0;
};

LCourseCard::LCourseCard(LibraryImages& images) : images_(&images), descriptions_(kKeptDescriptions) {}

LCourseCard::~LCourseCard() = default;

QRect LCourseCard::pictureBox(const QRect& rect, DeviceType form)
{
    if (form == DeviceType::desktop) {
        return {rect.left(), rect.top(), kPictureWidth, kPictureHeight};
    }
    return {rect.left(), rect.top(), rect.width(), mobilePictureHeight(rect.width())};
}

QTextDocument& LCourseCard::description(const Course& course, DeviceType form, int width, const AppTheme& theme) const
{
    const RichTextStyle style = RichTextStyle::of(theme, textTheme().bodyMedium);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(course.id)
                            .arg(course.writeDate)
                            .arg(limitOf(form))
                            .arg(width)
                            .arg(style.text.rgba());
    if (QTextDocument* kept = descriptions_.object(key)) {
        return *kept;
    }
    auto* document = new SafeTextDocument;
    HtmlDocument::build(*document, course.descriptionShort, style);
    HtmlDocument::truncate(*document, limitOf(form));
    document->setTextWidth(std::max(1, width));
    descriptions_.insert(key, document);
    return *document;
}

LCourseCard::Parts LCourseCard::partsOf(const QRect& rect, const Course& course, DeviceType form,
                                        const AppTheme& theme) const
{
    Parts parts;
    parts.picture = pictureBox(rect, form);
    const int countsHeight = LCourseAdditionInfo::height();
    if (form == DeviceType::desktop) {
        const int left = rect.left() + kPictureWidth + kPictureGap;
        const int width = std::max(1, rect.right() + 1 - left);
        parts.nameLines = TextLines::of(course.displayName, nameFont(form), width, 2, nameLineHeight(form));
        parts.description = &description(course, form, width, theme);
        const int descriptionHeight = int(std::ceil(parts.description->size().height()));
        const int column = parts.nameLines.height() + kNameGapDesktop + descriptionHeight + kCountsGapDesktop + countsHeight;
        const int content = std::max(kPictureHeight, column);
        // The column stands in the middle of the row's height, beside the picture.
        const int top = rect.top() + (content - column) / 2;
        parts.picture.moveTop(rect.top() + (content - kPictureHeight) / 2);
        parts.name = QPoint(left, top);
        parts.descriptionAt = QPoint(left, top + parts.nameLines.height() + kNameGapDesktop);
        parts.counts = QRect(left, parts.descriptionAt.y() + descriptionHeight + kCountsGapDesktop, width, countsHeight);
        parts.height = content + kDesktopBottom;
        return parts;
    }
    const int left = rect.left() + kMobilePadding;
    const int width = std::max(1, rect.width() - 2 * kMobilePadding);
    parts.nameLines = TextLines::of(course.displayName, nameFont(form), width, 2, nameLineHeight(form));
    parts.description = &description(course, form, width, theme);
    const int descriptionHeight = int(std::ceil(parts.description->size().height()));
    parts.name = QPoint(left, parts.picture.bottom() + 1 + kMobilePadding);
    parts.descriptionAt = QPoint(left, parts.name.y() + parts.nameLines.height() + kNameGapMobile);
    parts.counts = QRect(left, parts.descriptionAt.y() + descriptionHeight + kCountsGapMobile, width, countsHeight);
    parts.height = parts.counts.bottom() + 1 + kMobilePadding - rect.top();
    return parts;
}

int LCourseCard::height(const Course& course, int width, DeviceType form, const AppTheme& theme) const
{
    return partsOf(QRect(0, 0, width, 1), course, form, theme).height;
}

QColor LCourseCard::nameColour(Look look, const AppTheme& theme)
{
    return look.form == DeviceType::desktop && look.hovered ? theme.colors.primary : theme.colors.onSurface;
}

void LCourseCard::paint(QPainter& painter, const QRect& rect, const Course& course, Look look, const LibraryTexts& texts,
                        const AppTheme& theme, qreal pixelRatio) const
{
    const Parts parts = partsOf(rect, course, look.form, theme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QString record = QStringLiteral("course:%1:%2").arg(course.id).arg(course.writeDate);
    const LibraryImages::Lookup picture =
        images_->picture(record, course.image1920, (QSizeF(parts.picture.size()) * pixelRatio).toSize());
    if (look.form == DeviceType::desktop) {
        if (!course.image1920) {
            // A course without any picture: the box's own grey shows through the placeholder.
            paintSurface(painter, QRectF(parts.picture), {.fill = ThemeColor(&ColorScheme::surfaceContainerHighest),
                                                          .radius = tokens::radiusSmall}, theme);
        }
        paintLibraryImage(painter, QRectF(parts.picture), tokens::radiusSmall, picture, theme);
    } else {
        const QRectF card(rect.left(), rect.top(), rect.width(), parts.height);
        paintSurface(painter, card, {.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = kRadius}, theme);
        painter.save();
        QPainterPath top;
        top.addRoundedRect(card, kRadius, kRadius);
        painter.setClipPath(top);
        paintLibraryImage(painter, QRectF(parts.picture), 0, picture, theme);
        QLinearGradient shade(parts.picture.topLeft(), parts.picture.bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, qRound(255 * 0.02)));
        shade.setColorAt(1, QColor(0, 0, 0, qRound(255 * 0.12)));
        painter.fillRect(parts.picture, shade);
        painter.restore();
    }
    painter.setPen(nameColour(look, theme));
    parts.nameLines.paint(painter, parts.name);
    painter.save();
    painter.translate(parts.descriptionAt);
    // Text without a colour of its own takes the palette's: the theme's, as the document was built.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, theme.colors.onSurface);
    parts.description->documentLayout()->draw(&painter, context);
    painter.restore();
    LCourseAdditionInfo::paint(painter, parts.counts, look.form == DeviceType::desktop ? Qt::AlignRight : Qt::AlignLeft,
                               course, false, texts, theme, theme.colors.onSurfaceVariant);
    painter.restore();
}

QPainterPath LCourseCard::bones(const QRect& rect, const Course& course, DeviceType form, const LibraryTexts& texts,
                                const AppTheme& theme) const
{
    const Parts parts = partsOf(rect, course, form, theme);
    QPainterPath bones;
    bones.addRoundedRect(QRectF(parts.picture), tokens::radiusSmall, tokens::radiusSmall);
    const auto addLine = [&bones](QRect line) {
        // A line's bone is a bar a little shorter than the line, rounded at its ends.
        const qreal bar = std::max(6.0, line.height() * 0.6);
        bones.addRoundedRect(QRectF(line.left(), line.center().y() - bar / 2, line.width(), bar), bar / 2, bar / 2);
    };
    for (const QRect& line : parts.nameLines.lineRects(parts.name)) {
        addLine(line);
    }
    const TextLines description = TextLines::of(parts.description->toPlainText(), textTheme().bodyMedium.font(),
                                                int(parts.description->textWidth()), 100, 1.2);
    for (const QRect& line : description.lineRects(parts.descriptionAt)) {
        addLine(line);
    }
    const int countsWidth = std::min(parts.counts.width(), LCourseAdditionInfo::width(course, false, texts));
    const int countsLeft = form == DeviceType::desktop ? parts.counts.right() + 1 - countsWidth : parts.counts.left();
    addLine(QRect(countsLeft, parts.counts.top(), countsWidth, parts.counts.height()));
    return bones;
}

QString LCourseCard::descriptionShown(const Course& course, DeviceType form, const AppTheme& theme) const
{
    const int width = form == DeviceType::desktop ? 600 : 400;
    return description(course, form, width, theme).toPlainText();
}

} // namespace velmora
