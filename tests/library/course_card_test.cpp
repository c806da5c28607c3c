// The course cards as the hub paints them: the counts in both languages and the compact form, the
// description's cut on each form, and the picture from the stored bytes or the placeholder.

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_addition_info.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/library_images.h"

#include "core/services/images/image_loader.h"
#include "core/theme/app_theme.h"

#include "async.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Starts from the skeleton course and sets the three counts alone, in the order in which the texts
// list them: articles, videos, documents.
Course courseWith(qint64 articles, qint64 videos, qint64 documents)
{
    Course course = Course::skeleton();
    course.nbrArticle = articles;
    course.nbrVideo = videos;
    course.nbrDocument = documents;
    return course;
}

TEST(LCourseAdditionInfo, WordsEachCountInItsLanguageAndTheCompactFormShowsBareNumbers)
{
    // The counts 0, 1 and 12 reach the three wordings, none, singular and plural. The later calls
    // move them to other positions, so that each kind of content is read in more than one form.
    const Course course = courseWith(0, 1, 12);
    EXPECT_EQ(LCourseAdditionInfo::texts(course, false, *englishLibraryTexts()),
              QStringList({"No Articles", "1 Video", "12 Documents"}));
    EXPECT_EQ(LCourseAdditionInfo::texts(course, false, *frenchLibraryTexts()),
              QStringList({"Aucun article", "1 Vidéo", "12 Documents"}));
    EXPECT_EQ(LCourseAdditionInfo::texts(courseWith(12, 0, 1), false, *englishLibraryTexts()),
              QStringList({"12 Articles", "No Videos", "1 Document"}));
    EXPECT_EQ(LCourseAdditionInfo::texts(courseWith(1, 12, 0), false, *frenchLibraryTexts()),
              QStringList({"1 Article", "12 Vidéos", "Aucun document"}));
    // The compact form has no words, so both languages must give the same list, and a count of
    // zero is written "0" rather than "No Articles".
    for (const auto& texts : {englishLibraryTexts(), frenchLibraryTexts()}) {
        EXPECT_EQ(LCourseAdditionInfo::texts(course, true, *texts), QStringList({"0", "1", "12"}));
    }
}

// The members depend on their order: the loader takes the cache folder's path, the images take the
// loader and the card takes the images. They are destroyed in reverse, so the folder outlives
// everything that was given its path.
class CourseCard : public ::testing::Test {
protected:
    QTemporaryDir cache;
    std::shared_ptr<ImageLoader> loader =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = nullptr, .cacheFolder = cache.path()});
    LibraryImages images{loader};
    LCourseCard card{images};
    AppTheme theme = AppTheme::light();
};

TEST_F(CourseCard, CutsTheDescriptionAt400OnTheDesktopFormAnd200OnTheMobileOne)
{
    struct Case {
        DeviceType form;
        int length;
        bool cut;
    };
    // Each form is tried at its limit and one character past it: 400 characters stay whole on the
    // desktop form, 401 are cut.
    for (const Case& c : {Case{DeviceType::desktop, 400, false}, Case{DeviceType::desktop, 401, true},
                          Case{DeviceType::mobile, 200, false}, Case{DeviceType::mobile, 201, true}}) {
        Course course = Course::skeleton();
        course.id = c.length;
        // Markup does not count: only the text shown is cut.
        course.descriptionShort = QStringLiteral("<p><b>") + QString(c.length - 1, QLatin1Char('a')) + QStringLiteral("b</b></p>");
        // The text ends in a "b" that shows whether the end survived. With length 401 it is 400
        // times "a" and then "b", so the cut text is the 400 "a" and three dots, which come on top
        // of the limit.
        const QString shown = card.descriptionShown(course, c.form, theme);
        const int limit = c.form == DeviceType::desktop ? LCourseCard::kDesktopLimit : LCourseCard::kMobileLimit;
        if (c.cut) {
            EXPECT_EQ(shown, QString(limit, QLatin1Char('a')) + QStringLiteral("...")) << c.length;
        } else {
            EXPECT_EQ(shown, QString(c.length - 1, QLatin1Char('a')) + QStringLiteral("b")) << c.length;
        }
    }
}

// Encodes a picture of one colour as PNG in memory. PNG loses nothing, so the colour painted later
// can be compared exactly.
QByteArray pngOf(QColor colour)
{
    QImage image(192, 108, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour at the middle of the card's picture box, once every picture asked for has been decoded.
TEST_F(CourseCard, ShowsThePictureFromItsBytesAndThePlaceholderForAbsentOrBrokenOnes)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;
        bool picture;
    };
    const QColor red(200, 30, 30);
    const Case cases[] = {{"absent", std::nullopt, false},
                          {"empty", QByteArray(), false},
                          {"broken", QByteArrayLiteral("\x89PNG not really"), false},
                          {"a picture", pngOf(red), true}};
    int id = 0;
    for (const Case& c : cases) {
        Course course = Course::skeleton();
        // Each case is a different course, so a picture kept for one id cannot answer for the next
        // case.
        course.id = ++id;
        course.image1920 = c.bytes;
        const QRect rect(0, 0, 700, card.height(course, 700, DeviceType::desktop, theme));
        // The rectangle starts at 0, 0, so a point in it is also a pixel position in the painted
        // image.
        const QPoint centre = LCourseCard::pictureBox(rect, DeviceType::desktop).center();
        const auto paint = [&] {
            QImage shown(rect.size(), QImage::Format_ARGB32);
            // The surface colour goes down first, so a picture box that was left unpainted would
            // read as that colour in the last check.
            shown.fill(theme.colors.surface);
            QPainter painter(&shown);
            card.paint(painter, rect, course, {}, *englishLibraryTexts(), theme, 1.0);
            painter.end();
            return shown;
        };
        // The spy is in place before the first paint, because that paint is what asks for the
        // picture and its signal must not be missed.
        QSignalSpy ready(&images, &LibraryImages::ready);
        paint();
        // Absent and empty bytes leave nothing to decode, so there is no signal to wait for.
        // Broken bytes do announce that they are done, although no picture comes of them.
        if (c.bytes && !c.bytes->isEmpty()) {
            // Decoded off the UI thread: on a busy machine that can take longer than a spy waits.
            ASSERT_TRUE(waitUntil([&] { return !ready.isEmpty(); })) << c.what;
        }
        // The first paint came before the decoded picture, so the result is read from a second
        // one.
        const QImage shown = paint();
        // The placeholder: the picture icon in the middle of a faint box, where a picture is red.
        const QColor middle = shown.pixelColor(centre);
        EXPECT_EQ(middle == red, c.picture) << c.what << " " << middle.name().toStdString();
        if (!c.picture) {
            EXPECT_NE(middle, theme.colors.surface) << c.what << ": the box is never left empty";
        }
    }
}

} // namespace
} // namespace velmora::test
