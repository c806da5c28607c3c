#pragma once

#include "core/common/entity/course_content.h"
#include "core/common/entity/video.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace velmora {

class LibraryImages;
class LibraryVideo;
class ResearchService;
class VTag;
class VTruncateText;

// One content item of a course's detail page. A section heading is a divider with its name. Any other
// item is a column: the video's thumbnail when its category is exactly "video", its infographic when
// the category is exactly "infographics" and it has a picture, its name, its description cut at 1,000
// characters with Read More, and its category as a tag (the warning colour for "video" only). The
// card compares the category as the server sends it; the page's tabs compare it in lower case.
class LCourseContentCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDescriptionLimit = 1000;
    static constexpr int kVideoHeight = 180;
    static constexpr int kInfographicHeight = 150;

    struct Dependencies {
        LibraryImages* images = nullptr;
        // The server whose own pictures the description may show.
        std::shared_ptr<ResearchService> server;
    };

    LCourseContentCard(const CourseContent& content, const std::vector<Video>& playlist, Dependencies dependencies,
                       QWidget* parent = nullptr);

    const CourseContent& content() const { return content_; }
    bool isSection() const { return content_.isCategory; }
    // Null where the item has none.
    LibraryVideo* video() const { return video_; }
    QWidget* infographic() const { return infographic_; }
    VTag* tag() const { return tag_; }
    VTruncateText* description() const { return description_; }

private:
    CourseContent content_;
    LibraryVideo* video_ = nullptr;
    QWidget* infographic_ = nullptr;
    VTag* tag_ = nullptr;
    VTruncateText* description_ = nullptr;
};

} // namespace velmora
