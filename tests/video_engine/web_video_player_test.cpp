// The desktop video player over the real web engine, without the network: the wrapper page loads
// from the module's resources, its relay is out of reach of the page's own scripts, and a navigation
// to any other address is refused and handed to the guarded launcher. Where the engine cannot start
// here the test says so and is skipped.

#include "core/platform/desktop/engine_video_player.h"
#include "core/platform/url_launcher.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "fakes/recording_url_launcher.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <optional>

// The engine frees some of its own objects with a sized delete of their base's size: its code, not
// ours, and built without the sanitizer, so only this program lets that one check go.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace velmora::test {
namespace {

QVariant evaluate(QWebEnginePage* page, const QString& script, quint32 world)
{
    std::optional<QVariant> answer;
    page->runJavaScript(script, world, [&answer](const QVariant& value) { answer = value; });
    waitUntil([&answer] { return answer.has_value(); });
    return answer.value_or(QVariant());
}

TEST(WebVideoPlayer, TheWrapperLoadsFromTheModuleAndEveryOtherAddressGoesToTheLauncher)
{
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    sl().registerSingleton<UrlLauncher>(launcher);
    QElapsedTimer clock;
    clock.start();
    {
        EngineVideoPlayer player;
        bool unavailable = false;
        QObject::connect(&player, &VideoPlayer::unavailable, [&unavailable] { unavailable = true; });
        QWidget window;
        window.resize(640, 360);
        QWidget* view = player.start(QStringLiteral("aaaaaaaaa01"), &window);
        if (!view) {
            sl().reset();
            GTEST_SKIP() << "The web engine's player cannot start here (see the log)";
        }
        auto* web = qobject_cast<QWebEngineView*>(view);
        ASSERT_NE(web, nullptr);
        view->resize(window.size());
        std::optional<bool> loaded;
        QObject::connect(web, &QWebEngineView::loadFinished, [&loaded](bool ok) { loaded = ok; });
        window.show();
        ASSERT_TRUE(waitUntil([&] { return loaded.has_value() || unavailable; }, std::chrono::seconds(60)));
        if (unavailable) {
            sl().reset();
            GTEST_SKIP() << "The web engine stopped under this platform";
        }
        EXPECT_TRUE(*loaded);
        EXPECT_EQ(web->url().scheme(), QStringLiteral("qrc"));
        EXPECT_EQ(web->url().path(), QStringLiteral("/video_player/player.html"));

        QWebEnginePage* page = web->page();
        EXPECT_EQ(evaluate(page, QStringLiteral("typeof velmoraPlayer"), QWebEngineScript::ApplicationWorld).toString(),
                  QStringLiteral("object"))
            << "the relay's script ran in its own world";
        EXPECT_EQ(evaluate(page, QStringLiteral("typeof qt + ',' + typeof velmoraPlayer"), QWebEngineScript::MainWorld).toString(),
                  QStringLiteral("undefined,undefined"))
            << "the page's own scripts reach neither the channel nor the relay";

        page->runJavaScript(QStringLiteral("location.href = 'https://elsewhere.example/watch';"), QWebEngineScript::MainWorld);
        ASSERT_TRUE(waitUntil([&] { return !launcher->opened.isEmpty(); }, std::chrono::seconds(30)));
        EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://elsewhere.example/watch")));
        EXPECT_EQ(web->url().path(), QStringLiteral("/video_player/player.html")) << "the page stayed";

        player.release();
        EXPECT_TRUE(waitUntil([&] { return window.findChild<QWebEngineView*>() == nullptr; }));
    }
    std::cout << "[ smoke    ] the engine's player started, loaded and refused in " << clock.elapsed() << " ms\n";
    sl().reset();
}

} // namespace
} // namespace velmora::test
