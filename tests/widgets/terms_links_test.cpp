// The consent sentence as the keyboard and a screen reader meet it: one Tab stop per link, each
// link a link of its own, named by its words, placed where it is drawn and pressed by the reader.

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_terms_privacy_policy.h"

#include "themed_window.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// The buttons need a callback to be built, but no test here presses them, so it does nothing.
const auto nothing = [] {};

// Puts the sentence between two buttons so that focus can be seen entering and leaving it from
// either side. Members initialise in declaration order: window must stay first, because the other
// three initialisers call it, and terms must stay between the buttons for the Tab order the tests
// expect.
struct Sentence {
    ThemedWindow window{Brightness::light, QStringLiteral("fr")};
    VElevatedButton* before = window.add(new VElevatedButton(QStringLiteral("Google"), nothing));
    VTermsPrivacyPolicy* terms = window.add(new VTermsPrivacyPolicy);
    VElevatedButton* after = window.add(new VElevatedButton(QStringLiteral("E-mail"), nothing));
};

TEST(TermsLinks, EachLinkIsOneTabStopBothWays)
{
    Sentence sentence;
    ASSERT_TRUE(sentence.window.showReady());
    sentence.before->setFocus(Qt::OtherFocusReason);

    // Each key goes to whichever widget holds focus now, so every press carries on from where the
    // last one landed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sentence.terms);
    EXPECT_EQ(sentence.terms->selectedText(), "Conditions d'Utilisation") << "Tab lands on the first link";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The second Tab moves within the same label, so the selected text is what tells one link from
    // the other.
    EXPECT_EQ(sentence.terms->selectedText(), "Politique de Confidentialité");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sentence.after);

    // Coming back from the button after it, focus must enter at the last link and walk the links
    // in reverse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), sentence.terms);
    EXPECT_EQ(sentence.terms->selectedText(), "Politique de Confidentialité") << "Shift+Tab lands on the last link";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(sentence.terms->selectedText(), "Conditions d'Utilisation");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), sentence.before);
}

TEST(TermsLinks, AreReadAsLinksWhereTheyAreDrawnAndPressedByTheReader)
{
    Sentence sentence;
    ASSERT_TRUE(sentence.window.showReady());
    // Qt owns and caches this interface, so the test must not delete it.
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(sentence.terms);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_TRUE(text->text(QAccessible::Name).startsWith("En utilisant cette application")) << text->text(QAccessible::Name).toStdString();
    // Fatal on a mismatch, since the loop below fetches children 0 and 1.
    ASSERT_EQ(text->childCount(), 2);

    // Accessible rectangles are in screen coordinates, so the label's own rectangle is mapped to
    // the screen before comparing.
    const QRect sentenceOnScreen(sentence.terms->mapToGlobal(QPoint(0, 0)), sentence.terms->size());
    const QStringList words = {QStringLiteral("Conditions d'Utilisation"), QStringLiteral("Politique de Confidentialité")};
    QSignalSpy activated(sentence.terms, &QLabel::linkActivated);
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* link = text->child(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), words[i]);
        EXPECT_EQ(link->parent(), text);
        EXPECT_EQ(text->indexOfChild(link), i);
        const QRect drawn = link->rect();
        EXPECT_TRUE(sentenceOnScreen.contains(drawn)) << "within the sentence";
        // A link that reported the whole label's rectangle would still pass the containment check.
        // The width bound catches it: in a sentence 400 wide, a link must be under 200.
        EXPECT_LT(drawn.width(), sentenceOnScreen.width() / 2) << "the link's words, not the whole sentence";
        // Hit testing must agree with the reported rectangle: the point at its centre leads back
        // to the same link.
        EXPECT_EQ(text->childAt(drawn.center().x(), drawn.center().y()), link);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // One press per link gives two signals. The size is asserted first because the next lines
    // index into the spy, and the targets must come in child order.
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[0][0].toString(), "terms");
    EXPECT_EQ(activated[1][0].toString(), "privacy");

    // Focus arriving with the Tab reason lands on the first link, and only that child may report
    // itself focused, not its sibling.
    sentence.terms->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(text->child(0)->state().focused);
    EXPECT_FALSE(text->child(1)->state().focused);
}

} // namespace
} // namespace velmora
