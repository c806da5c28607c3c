/*
 * Lays out and paints a course's card in a desktop form, picture beside texts, or a mobile one,
 * picture above them. Measuring, painting and the skeleton's bones take their geometry from
 * partsOf, so they agree on where things go. Built descriptions, broken names and rendered text
 * layers are kept in three caches that const methods fill, keyed by the course's id and write date
 * along with what else shapes them. Painting looks up the picture, draws it, then lays the text
 * image over the card.
 */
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
#include <QFontMetrics>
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
// Counts entries, for the descriptions and for the names alike.
constexpr int kKeptDescriptions = 600;
// Text layers kept, in kilobytes: a few screens of cards on a high-density screen.
constexpr int kKeptLayerKilobytes = 32 * 1024;
// Room around the texts' layer for glyphs that reach past their lines.
constexpr int kLayerMargin = 4;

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

// 16:9, rounded to whole pixels: a width of 360 gives 202.5, so 203.
int mobilePictureHeight(int width)
{
    return int(std::round(width * 9.0 / 16.0));
}

// The write date in the key makes a changed course miss its older entries, so they need no
// explicit clearing.
QString versionOf(const Course& course)
{
    return QStringLiteral("%1|%2").arg(course.id).arg(course.writeDate);
}

} // namespace

// Where everything of one card goes.
struct LCourseCard::Parts {
    // On desktop partsOf moves this down from where pictureBox puts it when the texts are taller
    // than the picture.
    QRect picture;
    QPoint name;
    TextLines nameLines;
    QPoint descriptionAt;
    // Borrowed from descriptions_, not owned. Building another description may evict it, so a
    // Parts is to be used at once and not stored.
    QTextDocument* description = nullptr;
    QRect counts;
    // Where the name, the description and the counts are drawn.
    QRect texts;
    // The whole card with its padding or bottom gap, counted from the top of the rectangle given
    // to partsOf.
    int height = 0;
};

// The first two caches are limited by number of entries, the third by kilobytes, which is why
// textLayer passes a cost when it inserts.
LCourseCard::LCourseCard(LibraryImages& images)
    : images_(&images), descriptions_(kKeptDescriptions), names_(kKeptDescriptions), textLayers_(kKeptLayerKilobytes)
{
}

LCourseCard::~LCourseCard() = default;

// Places the picture at the top of the card. That is final on mobile only; on desktop partsOf may
// still centre it against a taller column of texts.
QRect LCourseCard::pictureBox(const QRect& rect, DeviceType form)
{
    if (form == DeviceType::desktop) {
        return {rect.left(), rect.top(), kPictureWidth, kPictureHeight};
    }
    return {rect.left(), rect.top(), rect.width(), mobilePictureHeight(rect.width())};
}

// Returns the cached document itself, so the reference lasts only as long as the entry. The text
// colour is part of the key because the style is built into the document: after a theme change
// with another text colour a new one is made.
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
    // Qt takes a negative text width as no wrapping at all, so a width of 0 or less is raised to
    // 1.
    document->setTextWidth(std::max(1, width));
    descriptions_.insert(key, document);
    return *document;
}

// The character limit stands for the form in the key, so the two forms' limits must differ, or a
// name broken in the desktop font would be served to mobile. Returned by value, so later evictions
// do not touch the result.
TextLines LCourseCard::nameLines(const Course& course, DeviceType form, int width) const
{
    const QString key = QStringLiteral("%1|%2|%3").arg(versionOf(course)).arg(limitOf(form)).arg(width);
    if (const TextLines* kept = names_.object(key)) {
        return *kept;
    }
    TextLines lines = TextLines::of(course.displayName, nameFont(form), width, 2, nameLineHeight(form));
    names_.insert(key, new TextLines(lines));
    return lines;
}

// A guess made without a course: one line of name, then two lines of description on desktop or
// three on mobile. It builds no document, which makes it cheap, and the true height comes from
// height. The width counts on mobile only, through the picture.
int LCourseCard::estimatedHeight(int width, DeviceType form)
{
    const int name = TextLines::of(QStringLiteral("A"), nameFont(form), 100, 1, nameLineHeight(form)).lineHeight;
    const int line = QFontMetrics(textTheme().bodyMedium.font()).lineSpacing();
    const int counts = LCourseAdditionInfo::height();
    if (form == DeviceType::desktop) {
        return std::max(kPictureHeight, name + kNameGapDesktop + 2 * line + kCountsGapDesktop + counts) + kDesktopBottom;
    }
    return mobilePictureHeight(width) + 2 * kMobilePadding + name + kNameGapMobile + 3 * line + kCountsGapMobile + counts;
}

// Reads the left, top and width of `rect` but not its height, which is a result here; height can
// therefore pass a rectangle 1 high. It fills the description and name caches on the way.
LCourseCard::Parts LCourseCard::partsOf(const QRect& rect, const Course& course, DeviceType form,
                                        const AppTheme& theme) const
{
    Parts parts;
    parts.picture = pictureBox(rect, form);
    const int countsHeight = LCourseAdditionInfo::height();
    if (form == DeviceType::desktop) {
        const int left = rect.left() + kPictureWidth + kPictureGap;
        const int width = std::max(1, rect.right() + 1 - left);
        parts.nameLines = nameLines(course, form, width);
        parts.description = &description(course, form, width, theme);
        const int descriptionHeight = int(std::ceil(parts.description->size().height()));
        // The taller of picture and column sets the height, and the other is centred against it.
        // Were the picture 160 high, a column of 200 would start at the top with the picture 20
        // down, and a column of 100 would start 30 down beside a picture at the top.
        const int column = parts.nameLines.height() + kNameGapDesktop + descriptionHeight + kCountsGapDesktop + countsHeight;
        const int content = std::max(kPictureHeight, column);
        // The column stands in the middle of the row's height, beside the picture.
        const int top = rect.top() + (content - column) / 2;
        parts.picture.moveTop(rect.top() + (content - kPictureHeight) / 2);
        parts.name = QPoint(left, top);
        parts.descriptionAt = QPoint(left, top + parts.nameLines.height() + kNameGapDesktop);
        parts.counts = QRect(left, parts.descriptionAt.y() + descriptionHeight + kCountsGapDesktop, width, countsHeight);
        parts.texts = QRect(QPoint(left, top), parts.counts.bottomRight());
        parts.height = content + kDesktopBottom;
        return parts;
    }
    const int left = rect.left() + kMobilePadding;
    const int width = std::max(1, rect.width() - 2 * kMobilePadding);
    parts.nameLines = nameLines(course, form, width);
    parts.description = &description(course, form, width, theme);
    const int descriptionHeight = int(std::ceil(parts.description->size().height()));
    parts.name = QPoint(left, parts.picture.bottom() + 1 + kMobilePadding);
    parts.descriptionAt = QPoint(left, parts.name.y() + parts.nameLines.height() + kNameGapMobile);
    parts.counts = QRect(left, parts.descriptionAt.y() + descriptionHeight + kCountsGapMobile, width, countsHeight);
    parts.texts = QRect(parts.name, parts.counts.bottomRight());
    // Taking off rect.top() makes the height the same wherever the card lies.
    parts.height = parts.counts.bottom() + 1 + kMobilePadding - rect.top();
    return parts;
}

int LCourseCard::height(const Course& course, int width, DeviceType form, const AppTheme& theme) const
{
    return partsOf(QRect(0, 0, width, 1), course, form, theme).height;
}

// Hovering changes the colour on desktop only; textLayer's key relies on this to tell hovered
// layers apart.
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
    // Asked for in device pixels, so size and radius are both multiplied by the ratio: a box of
    // 300 x 160 at ratio 2 asks for 600 x 320. Mobile asks for square corners because the clip
    // below rounds them.
    const LibraryImages::Lookup picture =
        images_->picture(record, course.image1920, (QSizeF(parts.picture.size()) * pixelRatio).toSize(),
                         look.form == DeviceType::desktop ? tokens::radiusSmall * pixelRatio : 0);
    if (look.form == DeviceType::desktop) {
        if (!course.image1920) {
            // A course without any picture: the box's own grey shows through the placeholder.
            paintSurface(painter, QRectF(parts.picture), {.fill = ThemeColor(&ColorScheme::surfaceContainerHighest),
                                                          .radius = tokens::radiusSmall}, theme);
        }
        paintLibraryImage(painter, QRectF(parts.picture), tokens::radiusSmall, picture, theme);
    } else {
        // Uses the computed height, not that of `rect`, so the surface ends where the texts do.
        const QRectF card(rect.left(), rect.top(), rect.width(), parts.height);
        paintSurface(painter, card, {.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = kRadius}, theme);
        // An inner save, so that the clip ends with the picture and does not cut the text layer
        // drawn later.
        painter.save();
        QPainterPath top;
        // The whole card's outline is the clip: it rounds the picture's upper corners, while its
        // lower edge lies further down inside the card and stays straight.
        top.addRoundedRect(card, kRadius, kRadius);
        painter.setClipPath(top);
        paintLibraryImage(painter, QRectF(parts.picture), 0, picture, theme);
        // Darkens from 2% black at the top to 12% at the bottom, alpha 5 to 31 of 255.
        QLinearGradient shade(parts.picture.topLeft(), parts.picture.bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, qRound(255 * 0.02)));
        shade.setColorAt(1, QColor(0, 0, 0, qRound(255 * 0.12)));
        painter.fillRect(parts.picture, shade);
        painter.restore();
    }
    // Drawn pixel for pixel: without smoothing the painter blends the layer directly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Must grow by the same margin as in textLayer, or the texts shift against the card.
    const QRect layer = parts.texts.adjusted(-kLayerMargin, -kLayerMargin, kLayerMargin, kLayerMargin);
    painter.drawImage(layer.topLeft(), textLayer(parts, course, look, texts, theme, pixelRatio));
    painter.restore();
}

// Renders the texts once and reuses the image. The key holds the layer's size but not its
// position, since the image is drawn relative to its own corner, so a card that has merely been
// scrolled finds its layer again. Hovering enters through the name's colour, and another texts
// object, known by its address, gets a layer of its own.
QImage LCourseCard::textLayer(const Parts& parts, const Course& course, Look look, const LibraryTexts& texts,
                              const AppTheme& theme, qreal pixelRatio) const
{
    const QString key = QStringLiteral("%1|%2|%3x%4|%5|%6|%7|%8|%9")
                            .arg(versionOf(course))
                            .arg(limitOf(look.form))
                            .arg(parts.texts.width())
                            .arg(parts.texts.height())
                            .arg(nameColour(look, theme).rgba())
                            .arg(theme.colors.onSurface.rgba())
                            .arg(theme.colors.onSurfaceVariant.rgba())
                            .arg(pixelRatio)
                            .arg(quintptr(&texts));
    if (const QImage* kept = textLayers_.object(key)) {
        return *kept;
    }
    const QRect layer = parts.texts.adjusted(-kLayerMargin, -kLayerMargin, kLayerMargin, kLayerMargin);
    QImage image((QSizeF(layer.size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painting goes on in logical units and still fills the device pixels.
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Parts are in the card's coordinates; this moves the layer's corner to the image's origin.
    painter.translate(-layer.topLeft());
    paintTexts(painter, parts, course, look, texts, theme);
    painter.end();
    // The cost is in kilobytes, at least 1. Texts of 600 x 150 at ratio 2 make an image of 1216 x
    // 316 pixels at 4 bytes each, cost 1501, so about 21 such layers fit. The local image is
    // returned, as the cache may drop one that exceeds its limit.
    textLayers_.insert(key, new QImage(image), std::max<qint64>(1, image.sizeInBytes() / 1024));
    return image;
}

// Expects a painter already moved so that the positions in `parts` hold, as textLayer does.
void LCourseCard::paintTexts(QPainter& painter, const Parts& parts, const Course& course, Look look,
                             const LibraryTexts& texts, const AppTheme& theme) const
{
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
}

// Outlines the card's picture and lines as one path of rounded bars, for this course's real texts
// and not for an average card.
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
    // Breaks the description's plain text anew at the document's width to get line rectangles. The
    // bars are an approximation, since the document's own formatting may break lines elsewhere.
    const TextLines description = TextLines::of(parts.description->toPlainText(), textTheme().bodyMedium.font(),
                                                int(parts.description->textWidth()), 100, 1.2);
    for (const QRect& line : description.lineRects(parts.descriptionAt)) {
        addLine(line);
    }
    const int countsWidth = std::min(parts.counts.width(), LCourseAdditionInfo::width(course, false, texts));
    // Follows the alignment paintTexts gives the counts: right on desktop, left on mobile.
    const int countsLeft = form == DeviceType::desktop ? parts.counts.right() + 1 - countsWidth : parts.counts.left();
    addLine(QRect(countsLeft, parts.counts.top(), countsWidth, parts.counts.height()));
    return bones;
}

QString LCourseCard::descriptionShown(const Course& course, DeviceType form, const AppTheme& theme) const
{
    // The width does not change the text, because description cuts it by the form's limit before
    // setting a width; it only picks the cache entry.
    const int width = form == DeviceType::desktop ? 600 : 400;
    return description(course, form, width, theme).toPlainText();
}

} // namespace velmora
