// The sources' pictures under a real pointer on an X display: entering the carousel on a wide window
// brings its arrows and the picture's zoom badge, leaving takes them away, and a real drag pages it.

#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/image_with_hover_effect.h"

#include "async.h"
#include "source_answers_bed.h"
#include "themed_window.h"
#include "x11_input.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RealWindowSourcePictures, ThePointerBringsTheArrowsAndTheBadgeAndADragPages)
{
    test::SourceAnswersBed answers;
    QStringList urls;
    for (const ChatSource& source : answers.answerWith(5).sources) {
        urls += source.getValidImageUrls();
    }
    test::ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1200, 700)};
    auto* images = window.add(new ChatSourceImages(urls, {.height = 200, .maxWidth = 800, .images = answers.images}, &window));
    ASSERT_TRUE(window.showReady());
    ASSERT_EQ(images->currentIndex(), 1);
    test::X11Input input;

    input.moveTo(window.mapToGlobal(QPoint(5, window.height() - 5)));
    ASSERT_FALSE(images->arrowsShown());
    ImageWithHoverEffect* centre = images->page(1);
    const QPoint middle = centre->mapToGlobal(centre->rect().center());
    input.moveTo(middle);
    ASSERT_TRUE(test::waitUntil([&] { return images->arrowsShown() && centre->isHovered(); }));
    ASSERT_TRUE(test::waitUntil([&] { return centre->overlayOpacity() == 1; })) << "the badge fades in";

    input.press();
    input.moveTo(middle - QPoint(60, 0));
    input.moveTo(middle - QPoint(160, 0));
    input.release();
    ASSERT_TRUE(test::waitUntil([&] { return images->currentIndex() == 2; })) << "dragged left: the next picture";

    input.moveTo(window.mapToGlobal(QPoint(5, window.height() - 5)));
    ASSERT_TRUE(test::waitUntil([&] { return !images->arrowsShown(); }));
}

} // namespace
} // namespace velmora
