// The landing page while its slogan types: each step repaints the slogan's own area and nothing of
// the page, the scroll view, the navigator or the window around it.

#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/widgets/landing_illustration.h"
#include "features/auth/presentation/widgets/landing_slogan.h"

#include "account_pages_bed.h"
#include "async.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QElapsedTimer>
#include <cstdio>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every paint in one window, by widget, from the moment it is made.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    struct Paint {
        QWidget* widget;
        QRect rect;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == window_) {
                paints.push_back({widget, static_cast<QPaintEvent*>(event)->rect()});
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

TEST(LandingRepaints, TypingTheSloganRepaintsOnlyTheSlogan)
{
    test::AccountPagesBed bed;
    ASSERT_TRUE(bed.showAt(QStringLiteral("/")));
    auto* landing = bed.page<GetStartedPage>();
    ASSERT_NE(landing, nullptr);
    LandingSlogan* slogan = landing->slogan();
    ASSERT_NE(slogan, nullptr);
    // Once the picture's entrance is over: while both move, the window repaints the span of the two.
    QElapsedTimer sinceShown;
    sinceShown.start();
    ASSERT_TRUE(test::waitUntil([&] { return sinceShown.elapsed() > LandingIllustration::kDurationMs + 100; },
                                std::chrono::seconds(30)));
    QString typed = slogan->typed();
    ASSERT_TRUE(test::waitUntil([&] { return slogan->typed() != typed; }));

    PaintRecorder recorder(landing->window());
    int steps = 0;
    while (steps < 12) {
        typed = slogan->typed();
        ASSERT_TRUE(test::waitUntil([&] { return slogan->typed() != typed; }));
        ++steps;
    }
    // The last step's frame is drawn too.
    const std::size_t before = recorder.paints.size();
    test::waitUntil([&] { return recorder.paints.size() > before; });

    int sloganPaints = 0;
    QStringList outside;
    for (const PaintRecorder::Paint& paint : recorder.paints) {
        if (paint.widget == slogan || slogan->isAncestorOf(paint.widget)) {
            ++sloganPaints;
        } else {
            outside << QStringLiteral("%1 %2 %3x%4")
                           .arg(QString::fromLatin1(paint.widget->metaObject()->className()), paint.widget->objectName())
                           .arg(paint.rect.width())
                           .arg(paint.rect.height());
        }
    }
    EXPECT_GE(sloganPaints, 12);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace velmora
