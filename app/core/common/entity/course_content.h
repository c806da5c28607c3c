#pragma once

#include "core/common/entity/course_tag.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// One content item ("slide") of a course: a video, a document, an article or a section heading.
struct CourseContent {
    qint64 id = 0;
    std::vector<CourseTag> tags;
    QString name;
    QString description;
    double completionTime = 0.0; // hours
    QString slideCategory;
    bool isCategory = false; // a section heading
    bool isPreview = false;
    bool isPublished = false;
    QString url;
    QString htmlContent;
    QString videoUrl;
    qint64 nbrVideo = 0;
    qint64 nbrDocument = 0;
    qint64 nbrArticle = 0;
    qint64 totalViews = 0;
    std::optional<QByteArray> image1920;
    QString writeDate;
};

} // namespace velmora
