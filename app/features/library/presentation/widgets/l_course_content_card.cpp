/*
 * Builds one content item of a course completely in its constructor, from top to bottom, and
 * changes nothing afterwards. The item's category decides which optional widgets are made, and the
 * pointers of those left out stay null for the accessors. Pictures come from the LibraryImages
 * passed in, under a key made by recordOf().
 */
#include "features/library/presentation/widgets/l_course_content_card.h"

#include "features/library/presentation/widgets/library_image.h"
#include "features/library/presentation/widgets/library_video.h"

#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/services/research/research_service.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kSidePadding = 20;
constexpr int kSectionGap = 10;
constexpr int kBottom = 10;
constexpr int kSmallGap = 5;
constexpr int kGap = 10;
constexpr qreal kCorner = 12;

// Names the item's picture in the shared images. The write date makes an edited item a new key,
// and the "slide" prefix keeps item 7 apart from course 7, whose header uses "course".
QString recordOf(const CourseContent& content)
{
    return QStringLiteral("slide:%1:%2").arg(content.id).arg(content.writeDate);
}

} // namespace

LCourseContentCard::LCourseContentCard(const CourseContent& content, const std::vector<Video>& playlist,
                                       Dependencies dependencies, QWidget* parent)
    : QWidget(parent), content_(content)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // A section heading ends here, so its video, infographic, tag and description are all null,
    // and dependencies.images is not used.
    if (content.isCategory) {
        column->setContentsMargins(kSidePadding, kSectionGap, kSidePadding, kSectionGap);
        column->addWidget(new VDivider({.text = content.name}, this));
        return;
    }
    column->setContentsMargins(kSidePadding, 0, kSidePadding, kBottom);
    // The comparison is exact: an item sent as "Video" gets no thumbnail, just its name,
    // description and a tag without the warning colour.
    if (content.slideCategory == u"video") {
        video_ = new LibraryVideo(*dependencies.images,
                                  {.record = recordOf(content), .image = content.image1920, .videoUrl = content.videoUrl,
                                   .playlist = playlist, .completionTime = content.completionTime,
                                   .height = kVideoHeight, .name = content.name},
                                  this);
        column->addWidget(video_);
    }
    if (content.slideCategory == u"infographics" && content.image1920 && !content.image1920->isEmpty()) {
        auto* picture = new LibraryImage(*dependencies.images, recordOf(content), content.image1920,
                                         {.height = kInfographicHeight, .radius = kCorner}, this);
        // The item's name under it says what it shows.
        picture->setAccessibleName(content.name);
        infographic_ = picture;
        column->addWidget(picture);
        // Added to the small gap below, this puts the name 15 under an infographic; under a video
        // the distance is 5.
        column->addSpacing(kGap);
    }
    column->addSpacing(kSmallGap);
    auto* name = new VLabel(content.name, TextStyle{.size = 16, .weight = 700}, ThemeColor(&ColorScheme::onSurface), this);
    name->setObjectName(QStringLiteral("name"));
    name->setWordWrap(true);
    name->setTextFormat(Qt::PlainText);
    column->addWidget(name);
    column->addSpacing(kSmallGap);
    // The server can be moved because dependencies is this constructor's own copy and is not read
    // again.
    description_ = new VTruncateText(content.description, kDescriptionLimit, true, std::move(dependencies.server), this);
    column->addWidget(description_);
    if (!content.slideCategory.isEmpty()) {
        column->addSpacing(kGap);
        tag_ = new VTag(content.slideCategory,
                        content.slideCategory == u"video"
                            ? std::optional<ThemeColor>(ThemeColor(&ComponentColors::warningText))
                            : std::nullopt,
                        this);
        column->addWidget(tag_, 0, Qt::AlignLeft);
    }
}

} // namespace velmora
