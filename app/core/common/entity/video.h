#pragma once

#include "core/common/entity/course_content.h"

#include <QString>

#include <optional>

namespace velmora {

// A video shown by the library's player, made from a course content item.
struct Video {
    QString url;
    QString title;
    QString description;
    std::optional<qint64> id;

    static Video fromContent(const CourseContent& content)
    {
        return Video{
            .url = content.videoUrl, .title = content.name, .description = content.description, .id = content.id};
    }

    // The player plays an address: the same address is the same video, whatever its title.
    friend bool operator==(const Video& a, const Video& b) { return a.url == b.url; }
};

} // namespace velmora
