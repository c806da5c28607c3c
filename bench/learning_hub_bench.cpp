// The learning hub's course cards with 200 courses, each with a 1920-pixel picture, offscreen: the
// time from the courses' arrival to the first painted card, and every frame of a scroll from the top
// to the bottom (the scroll bar moved, the events of the pictures decoded meanwhile handled, the
// window painted), with the worst and the mean frame as counters, by the wall clock and by the UI
// thread's own processor time.

#include "list_bench_support.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/data/update_paging_controller.h"
#include "core/services/images/image_loader.h"
#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/learning_hub_rows.h"
#include "features/library/presentation/widgets/library_images.h"
#include "l10n/l10n_helper.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace velmora {
namespace {

constexpr int kCourses = 200;

// Steps the hue by 37 degrees a course: number 1 gets 37, number 10 gets 370 % 360 = 10. As 37 and
// 360 share no factor, the 200 courses all get different hues.
QByteArray pictureOf(int number)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(QColor(255, 255, 255, 80));
    painter.drawEllipse(QPointF(1300, 400), 300, 300);
    // Painting has to end before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Encoding 200 large pictures is slow, so the list is made on the first call and shared
// afterwards. Both benchmarks call this before their timed part to keep that cost out of the
// figures.
const QList<Course>& courses()
{
    static const QList<Course> made = [] {
        QList<Course> list;
        for (int number = 1; number <= kCourses; ++number) {
            Course course = Course::skeleton();
            course.id = number;
            course.displayName = QStringLiteral("Course %1: methods for research in the field").arg(number);
            course.descriptionShort = QStringLiteral("<p>A practical course with <b>short videos</b>, readings and "
                                                     "exercises on how a study is planned, run and reported.</p>");
            // The remainders vary the counts from card to card, zero included: course 12 has 0
            // articles, 5 videos and 0 documents, and course 84 has none of the three.
            course.nbrArticle = number % 4;
            course.nbrVideo = number % 7;
            course.nbrDocument = number % 3;
            course.image1920 = pictureOf(number);
            list.append(course);
        }
        return list;
    }();
    return made;
}

// Raised by the paint callback and polled as the sign that a first card was drawn. Painting and
// polling both happen on the UI thread, so a plain int is enough.
int rowsPainted = 0;

// The hub's rows over its card and pictures, as the learning hub makes them.
struct Scene : bench::ListWindow {
    // The callbacks capture this scene and use its hubRows and window. The list goes into the
    // window's layout, which gives the window ownership of it.
    VInfiniteScrolling* makeList()
    {
        VPagedRows<Course> rows{
            .height = [this](const Course& course, int index, int width) {
                return hubRows.height(course, index, width, DeviceType::desktop, l10n(&window).library(),
                                      appTheme(&window));
            },
            .estimate = [this](const Course&, int index, int width) {
                return hubRows.estimate(index, width, DeviceType::desktop, l10n(&window).library());
            },
            .paint = [this](QPainter& painter, const VPagedRowContext& row, const Course& course, int index) {
                ++rowsPainted;
                hubRows.paint(painter, row.rect, course, index, DeviceType::desktop, row.hovered,
                              l10n(row.widget).library(), row.theme, row.widget->devicePixelRatioF());
            },
        };
        // Fetching a page does nothing here: courses arrive only when a benchmark calls
        // updatePagingController.
        auto* list = new VInfiniteScrolling(controller, std::move(rows), {.fetchPage = [](PageFetch) {}}, connectivity);
        // A picture that becomes ready schedules a repaint of the viewport. Passing the list as
        // context ends the connection when the list is destroyed.
        QObject::connect(&images, &LibraryImages::ready, list, [list] { list->listView()->viewport()->update(); });
        window.layout()->addWidget(list);
        return list;
    }

    QTemporaryDir cache;
    // The order of these members matters: the loader takes the cache folder's path, the images
    // take the loader, the card takes the images and the rows take the card.
    std::shared_ptr<ImageLoader> loader =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = nullptr, .cacheFolder = cache.path()});
    LibraryImages images{loader};
    LCourseCard card{images};
    LearningHubRows hubRows{card};
    PagingController<Course> controller;
};

void BM_LearningHubFirstPaint(benchmark::State& state)
{
    courses();
    for (auto _ : state) {
        Scene scene;
        scene.makeList();
        if (!scene.show(state)) {
            return;
        }
        // Handles what showing the empty list left waiting, then clears the counter, so that only
        // a card painted after the courses arrive ends the timing.
        QCoreApplication::processEvents();
        rowsPainted = 0;
        bench::timeFirstPaint(
            state, [&] { updatePagingController(scene.controller, courses(), kCourses, 0); },
            [] { return rowsPainted > 0; });
    }
}
// Manual time takes the figure set by timeFirstPaint, which leaves out building and showing each
// scene.
BENCHMARK(BM_LearningHubFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LearningHubScrollTopToBottom(benchmark::State& state)
{
    courses();
    Scene scene;
    VInfiniteScrolling* list = scene.makeList();
    if (!scene.show(state)) {
        return;
    }
    updatePagingController(scene.controller, courses(), kCourses, 0);
    // Paints the courses once before the loop, so this first drawing is not charged to a frame.
    list->listView()->viewport()->repaint();
    // Shared by both iterations: the worst and mean cover all frames of the two scrolls.
    bench::ScrollFrames frames;
    for (auto _ : state) {
        frames.scroll(*list->listView(), true);
    }
    frames.report(state);
}
BENCHMARK(BM_LearningHubScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace velmora

