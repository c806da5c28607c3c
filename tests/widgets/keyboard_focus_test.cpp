// The focus ring's state on a control: shown for keyboard focus, not for a click, gone when the
// focus leaves, and the control repainted on each change without focus handlers of its own.

#include "core/common/widgets/keyboard_focus.h"

#include "themed_window.h"

#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// A control that paints only its ring state and whose own focus handlers do nothing, not even the
// repaint a plain widget would ask for, so every repaint seen comes from the ring's watcher.
class RingedControl : public QWidget {
public:
    RingedControl()
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(40);
    }

    int paints = 0;
    bool ringWhenPainted = false;
    KeyboardFocus keyboardFocus_{this};

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        ringWhenPainted = keyboardFocus_.visible();
    }
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
};

// Waits for the control's next paint and tells whether it showed the ring.
bool nextPaintShowsRing(RingedControl* control, int paintsBefore)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return control->paints > paintsBefore; })) << "repainted";
    return control->ringWhenPainted;
}

TEST(KeyboardFocus, ShowsOnTabNotOnAClickGoesOnFocusOutAndRepaintsEachTime)
{
    ThemedWindow window;
    auto* before = window.add(new QPushButton(QStringLiteral("Before")));
    auto* control = window.add(new RingedControl);
    auto* after = window.add(new QPushButton(QStringLiteral("After")));
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->paints > 0; }));
    EXPECT_FALSE(control->keyboardFocus_.visible());

    before->setFocus(Qt::MouseFocusReason);
    int paints = control->paints;
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_TRUE(control->keyboardFocus_.visible());
    EXPECT_TRUE(nextPaintShowsRing(control, paints)) << "Tab shows the ring";

    paints = control->paints;
    QTest::keyClick(control, Qt::Key_Tab);
    ASSERT_TRUE(after->hasFocus());
    EXPECT_FALSE(control->keyboardFocus_.visible());
    EXPECT_FALSE(nextPaintShowsRing(control, paints)) << "focus out hides it";

    paints = control->paints;
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_TRUE(nextPaintShowsRing(control, paints)) << "Backtab shows the ring";

    after->setFocus(Qt::MouseFocusReason);
    paints = control->paints;
    QTest::mouseClick(control, Qt::LeftButton);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_FALSE(control->keyboardFocus_.visible());
    EXPECT_FALSE(nextPaintShowsRing(control, paints)) << "a click shows no ring";
}

// A list paints its rows, and so the ring, on its viewport: that is what must repaint.
TEST(KeyboardFocus, RepaintsTheViewportOfAList)
{
    class RingedList : public QListView {
    public:
        int viewportPaints = 0;
        KeyboardFocus keyboardFocus_{this};

    protected:
        bool viewportEvent(QEvent* event) override
        {
            viewportPaints += event->type() == QEvent::Paint ? 1 : 0;
            return QListView::viewportEvent(event);
        }
        void focusInEvent(QFocusEvent*) override {}
        void focusOutEvent(QFocusEvent*) override {}
    };

    ThemedWindow window;
    auto* before = window.add(new QPushButton(QStringLiteral("Before")));
    auto* list = window.add(new RingedList);
    ASSERT_TRUE(window.showReady());
    before->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();

    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        const int paints = list->viewportPaints;
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(list->keyboardFocus_.visible(), key == Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->viewportPaints > paints; })) << "after " << key;
    }
}

} // namespace
} // namespace velmora
