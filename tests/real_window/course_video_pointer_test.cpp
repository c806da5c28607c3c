// A course video's thumbnail under a real pointer on an X display: resting on it lightens it and shows
// the hand, leaving it takes the light away, and a real click opens the video's address.

#include "core/responsive/responsive_scroll.h"
#include "dependency_injection/service_locator.h"
#include "features/library/presentation/widgets/l_course_content.h"
#include "features/library/presentation/widgets/l_course_content_card.h"
#include "features/library/presentation/widgets/library_video.h"

#include "async.h"
#include "fakes/recording_url_launcher.h"
#include "library_pages_testbed.h"
#include "themed_window.h"
#include "x11_input.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(RealWindowCourseVideo, RestingOnTheThumbnailLightensItAndARealClickOpensTheVideo)
{
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    sl().registerSingleton<UrlLauncher>(launcher);
    LibraryPagesTestbed bed;
    Course course;
    course.id = 1;
    course.displayName = QStringLiteral("A course");
    CourseContent video;
    video.id = 2;
    video.name = QStringLiteral("A talk");
    video.slideCategory = QStringLiteral("video");
    video.videoUrl = QStringLiteral("https://media.example/talk.mp4");
    course.contents = {video};
    {
        ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1000, 1000)};
        window.column->setContentsMargins(0, 0, 0, 0);
        LibraryCourseDetailPage* page = bed.openCourse(window, course);
        ASSERT_TRUE(window.showReady());
        LibraryVideo* thumbnail = page->content()->cards().at(0)->video();
        ASSERT_NE(thumbnail, nullptr);
        // Scrolled into view whole, below the course's header and information.
        page->findChild<ResponsiveScroll*>()->ensureWidgetVisible(thumbnail, 0, 40);
        ASSERT_TRUE(waitUntil([&] { return thumbnail->visibleRegion().boundingRect().size() == thumbnail->size(); }));

        // A spot of the thumbnail away from its disc and pills.
        const QPoint spot = thumbnail->thumbnailRect().topLeft() + QPoint(thumbnail->thumbnailRect().width() / 4, thumbnail->thumbnailRect().height() / 2);
        const auto shade = [&] { return thumbnail->grab().toImage().pixelColor(spot * thumbnail->devicePixelRatioF()); };
        const QColor resting = shade();

        X11Input input;
        const QPoint onThumbnail = thumbnail->mapToGlobal(spot);
        input.moveTo(onThumbnail + QPoint(4, 4));
        input.moveTo(onThumbnail);
        ASSERT_TRUE(waitUntil([&] { return shade().lightness() > resting.lightness(); })) << "the pointer lightens it";
        EXPECT_EQ(thumbnail->cursor().shape(), Qt::PointingHandCursor);

        input.click();
        ASSERT_TRUE(waitUntil([&] { return !launcher->opened.isEmpty(); })) << "a real click opens the video";
        EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://media.example/talk.mp4")));

        input.moveTo(window.mapToGlobal(QPoint(window.width() / 2, 2)));
        EXPECT_TRUE(waitUntil([&] { return shade() == resting; })) << "leaving takes the light away";
    }
    sl().reset();
}

} // namespace
} // namespace velmora::test
