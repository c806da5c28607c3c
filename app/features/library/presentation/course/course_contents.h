#pragma once

#include "core/common/entity/course.h"
#include "core/common/entity/video.h"

#include <QString>

#include <vector>

namespace velmora {

// The three ways the detail page lists a course's contents.
enum class CourseContentTab { all, articles, videos };

// The course's video playlist: its contents, in order, whose category in lower case is "video" and
// whose video address is not empty.
std::vector<Video> getVideos(const Course& course);

// The contents a tab lists, in the course's order: videos are the contents whose category in lower
// case is "video"; articles every other one, section headings included; all of them for all.
std::vector<CourseContent> contentsOf(const Course& course, CourseContentTab tab);

// The calendar date a course's last update holds, as "05 Mar 2025" in English months whatever the
// application's language, with no change of time zone; a text that is no date is shown as stored.
QString courseUpdatedDate(const QString& writeDate);

} // namespace velmora
