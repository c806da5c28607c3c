// What a course's detail page works out without a screen: a video's duration text, the course's
// playlist, the contents of each tab and the date of the last update.

#include "features/library/presentation/course/course_contents.h"
#include "features/library/presentation/course/format_duration.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

// One row of the table below: a length in hours, as the courses store it, and the text expected
// for it.
struct Duration {
    double hours;
    const char* text;
};

TEST(FormatDuration, RoundsToWholeMinutesAndWritesHoursFromOne)
{
    // The rounding to minutes comes before the split into hours: 0.99 hours is 59.4 minutes and
    // gives "59m", while 0.999 is 59.94, rounds to 60 and gives "1h 0m". Not-a-number is written
    // as zero.
    const Duration cases[] = {
        {0, "0m"},        {0.01, "1m"},        {0.25, "15m"},       {0.99, "59m"},
        {0.999, "1h 0m"}, {1.5, "1h 30m"},     {2.75, "2h 45m"},    {10, "10h 0m"},
        // A half minute rounds away from zero.
        {0.5 / 60, "1m"}, {std::numeric_limits<double>::quiet_NaN(), "0m"},
    };
    for (const Duration& entry : cases) {
        EXPECT_EQ(formatDuration(entry.hours), QString::fromUtf8(entry.text)) << entry.hours << " hours";
    }
}

// Builds an item with just the fields that the tabs and the playlist are checked on; the name
// follows from the id, so item 2 is "Item 2".
CourseContent item(qint64 id, QString category, QString videoUrl = {}, bool section = false)
{
    CourseContent content;
    content.id = id;
    content.name = QStringLiteral("Item %1").arg(id);
    content.slideCategory = std::move(category);
    content.videoUrl = std::move(videoUrl);
    content.isCategory = section;
    return content;
}

// Reduces a list to its ids in order, so one comparison checks both which items are there and how
// they are sorted.
std::vector<qint64> idsOf(const std::vector<CourseContent>& contents)
{
    std::vector<qint64> ids;
    for (const CourseContent& content : contents) {
        ids.push_back(content.id);
    }
    return ids;
}

// One item for each case: a section heading, a video, an article, a "Video" with a capital, a
// video without an address and an infographic.
Course mixedCourse()
{
    Course course;
    course.contents = {item(1, QStringLiteral("document"), {}, true), item(2, QStringLiteral("video"), QStringLiteral("https://v.example/2")),
                       item(3, QStringLiteral("article")),          item(4, QStringLiteral("Video"), QStringLiteral("https://v.example/4")),
                       item(5, QStringLiteral("video")),            item(6, QStringLiteral("infographics"))};
    return course;
}

TEST(CourseContents, TheTabsCompareTheCategoryInLowerCase)
{
    const Course course = mixedCourse();
    EXPECT_EQ(idsOf(contentsOf(course, CourseContentTab::all)), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    // Item 4 is found despite its capital, and item 5 is listed although it has no address. The
    // playlist is stricter and drops item 5.
    EXPECT_EQ(idsOf(contentsOf(course, CourseContentTab::videos)), (std::vector<qint64>{2, 4, 5}));
    // The section headings stay among the articles.
    EXPECT_EQ(idsOf(contentsOf(course, CourseContentTab::articles)), (std::vector<qint64>{1, 3, 6}));
}

TEST(CourseContents, ThePlaylistHoldsTheVideosWithAnAddressInOrder)
{
    const std::vector<Video> videos = getVideos(mixedCourse());
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videos[0].url, "https://v.example/2");
    EXPECT_EQ(videos[0].title, "Item 2");
    EXPECT_EQ(videos[0].id, 2);
    EXPECT_EQ(videos[1].url, "https://v.example/4");
    // A course without contents gives an empty playlist, not an error.
    EXPECT_TRUE(getVideos(Course{}).empty());
}

TEST(CourseUpdatedDate, ShowsTheStoredCalendarDayInEnglishMonths)
{
    // A text is reformatted when the whole of it reads as a date: 30 February has the right shape
    // but is no day, and "2025-03-05abc" begins with a day but goes on with something else, so
    // both come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-05 14:00:00", "05 Mar 2025"},
        {"2025-03-05", "05 Mar 2025"},
        {"2025-12-31 23:59:59", "31 Dec 2025"},
        // No change of time zone: the day written is the day shown.
        {"2025-03-05T23:30:00+05:00", "05 Mar 2025"},
        // Anything else is shown as stored.
        {"", ""},
        {"yesterday", "yesterday"},
        {"2025-02-30 10:00:00", "2025-02-30 10:00:00"},
        {"2025-03-05abc", "2025-03-05abc"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(courseUpdatedDate(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
    }
}

} // namespace
} // namespace velmora
