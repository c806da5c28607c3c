/*
 * Picks a course's videos and the contents of each tab, and writes the date of its last update.
 * Both lists rest on isVideo, so the playlist and the videos tab agree on what a video is. They
 * can still differ in length: a video without an address is listed in the tab but left out of the
 * playlist, so a position in one is not a position in the other.
 */
#include "features/library/presentation/course/course_contents.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace velmora {

namespace {

bool isVideo(const CourseContent& content)
{
    return content.slideCategory.toLower() == u"video";
}

} // namespace

std::vector<Video> getVideos(const Course& course)
{
    std::vector<Video> videos;
    for (const CourseContent& content : course.contents) {
        if (isVideo(content) && !content.videoUrl.isEmpty()) {
            videos.push_back(Video::fromContent(content));
        }
    }
    return videos;
}

std::vector<CourseContent> contentsOf(const Course& course, CourseContentTab tab)
{
    std::vector<CourseContent> listed;
    for (const CourseContent& content : course.contents) {
        // For the videos tab the left side is true and keeps what isVideo accepts; for articles it
        // is false and keeps what isVideo turns down.
        if (tab == CourseContentTab::all || (tab == CourseContentTab::videos) == isVideo(content)) {
            listed.push_back(content);
        }
    }
    return listed;
}

QString courseUpdatedDate(const QString& writeDate)
{
    // The date as written at the start ("2025-03-05", "2025-03-05 14:00:00", "2025-03-05T14:00:00Z"):
    // the calendar day the server stored, whatever time and offset follow it.
    static const QRegularExpression datePart(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:$|[ T]\d{2}:\d{2}))"));
    // The spaces are trimmed for the match only; a text that does not match is returned with them.
    const QRegularExpressionMatch match = datePart.match(writeDate.trimmed());
    if (!match.hasMatch()) {
        return writeDate;
    }
    // The pattern checks digits, not the calendar: "2025-02-30" matches but is no valid date, so
    // it is returned as written.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) {
        return writeDate;
    }
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy"));
}

} // namespace velmora
