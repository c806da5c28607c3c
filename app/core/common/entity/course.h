/*
 * Holds a course as plain data, with its tags and content items stored by value.
 */
#pragma once

#include "core/common/entity/course_content.h"
#include "core/common/entity/course_tag.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// A learning course.
struct Course {
    // Keep the field order in step with skeleton, whose designated initialisers must follow it to
    // compile.
    qint64 id = 0;
    QString displayName;
    QString descriptionShort;
    QString descriptionHtml;
    std::vector<CourseTag> tags;
    qint64 nbrVideo = 0;
    qint64 nbrDocument = 0;
    qint64 nbrArticle = 0;
    qint64 totalViews = 0;
    double totalTime = 0.0; // hours
    double ratingAvgStars = 0.0;
    std::optional<QByteArray> image1920;
    std::vector<CourseContent> contents;
    QString writeDate;
    // Absent and empty differ: nullopt is no list at all, an empty vector a list without partners.
    std::optional<std::vector<qint64>> favoritePartnerIds;
    std::optional<std::vector<qint64>> viewedPartnerIds;

    // The placeholder course of loading views.
    static Course skeleton();
};

} // namespace velmora
