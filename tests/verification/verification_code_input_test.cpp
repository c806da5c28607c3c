// The six-box code input as a person uses it: typing, deleting, pasting, Enter, and the outside text
// it mirrors.

#include "features/auth/presentation/widgets/verification_code_input.h"

#include "themed_window.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Types, deletes, pastes and presses Enter in a six-box code input and compares three views of the
// result: the boxes' own texts, the shared controller's text, and what the completion and
// submission callbacks recorded. SetUp puts the input in a themed window, shows it and focuses box
// 0, so a test starts on an empty first box. Tests act through key clicks, the clipboard or the
// controller, then read back through boxes() and focusedBox().
class CodeInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        input = window.add(new VerificationCodeInput({.length = 6,
                                                      .controller = &controller,
                                                      .onCompleted = [this](const QString& code) { completed << code; },
                                                      .onSubmitted = [this] { ++submitted; }},
                                                     &window));
        // A fatal failure in SetUp keeps the test body from running, so no key is sent to a window
        // that never became ready. Focus can only be given once the window is up.
        ASSERT_TRUE(window.showReady());
        input->box(0)->setFocus();
    }

    QStringList boxes() const
    {
        QStringList texts;
        for (int i = 0; i < input->length(); ++i) {
            texts << input->box(i)->text();
        }
        return texts;
    }

    // Gives the index of the focused box, or -1 when the focus is outside the input, so a lost
    // focus shows up as a plain mismatch.
    int focusedBox() const
    {
        for (int i = 0; i < input->length(); ++i) {
            if (input->box(i)->hasFocus()) {
                return i;
            }
        }
        return -1;
    }

    // Goes through the clipboard and Ctrl+V, the path a person's paste takes, instead of setting
    // the text. It overwrites the clipboard's content.
    void paste(int box, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        input->box(box)->setFocus();
        QTest::keyClick(input->box(box), Qt::Key_V, Qt::ControlModifier);
    }

    ThemedWindow window;
    VerificationCodeController controller;
    VerificationCodeInput* input = nullptr;
    QStringList completed;
    int submitted = 0;
};

TEST_F(CodeInput, TypingMovesTheFocusBoxByBoxAndCompletesWithTheSixDigits)
{
    const QString digits = QStringLiteral("123456");
    for (int i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(focusedBox(), i);
        // The key goes to whatever has the focus, not to box(i), so a focus that failed to advance
        // breaks the test. After i = 2 the controller must read "123".
        QTest::keyClicks(QApplication::focusWidget(), digits.mid(i, 1));
        EXPECT_EQ(controller.text(), digits.left(i + 1));
    }
    EXPECT_EQ(focusedBox(), 5) << "the last box keeps the focus";
    EXPECT_EQ(completed, QStringList{"123456"});
    EXPECT_EQ(boxes(), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_F(CodeInput, DeletingKeepsTheFocusWhereItIsAndMirrorsTheShorterCode)
{
    QTest::keyClicks(input->box(0), QStringLiteral("1"));
    QTest::keyClicks(input->box(1), QStringLiteral("2"));
    QTest::keyClicks(input->box(2), QStringLiteral("3"));
    ASSERT_EQ(focusedBox(), 3);
    QTest::keyClick(input->box(3), Qt::Key_Backspace);
    EXPECT_EQ(focusedBox(), 3) << "an empty box keeps the focus";
    input->box(2)->setFocus();
    // Backspace deletes to the left, so the caret is first put behind the digit.
    QTest::keyClick(input->box(2), Qt::Key_End);
    QTest::keyClick(input->box(2), Qt::Key_Backspace);
    EXPECT_EQ(focusedBox(), 2) << "deleting never moves the focus back";
    EXPECT_EQ(controller.text(), "12");
    EXPECT_EQ(boxes(), QStringList({"1", "2", "", "", "", ""}));
    EXPECT_TRUE(completed.isEmpty());
}

TEST_F(CodeInput, ABoxTakesOnlyTheFirstCharacterOfWhatArrivesAndOnlyADigit)
{
    struct Row {
        const char* name;
        QString arriving;
        QString kept;
    };
    const std::vector<Row> rows{
        {"a paste of two digits keeps the first", "98", "9"},
        {"a paste starting with a letter keeps nothing", "x9", ""},
        {"a letter typed is refused", "a", ""},
        {"a space is refused", " ", ""},
        {"one digit is kept", "7", "7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the 9 kept by the first row would still be in box 0 when the second row
        // expects it empty.
        controller.clear();
        paste(0, row.arriving);
        EXPECT_EQ(input->box(0)->text(), row.kept);
        EXPECT_EQ(controller.text(), row.kept);
        EXPECT_EQ(focusedBox(), row.kept.isEmpty() ? 0 : 1);
    }
}

TEST_F(CodeInput, TypingIntoAFilledBoxReplacesItsDigit)
{
    QTest::keyClicks(input->box(0), QStringLiteral("4"));
    input->box(0)->setFocus();
    // Lets events queued by the focus change run before the second digit is typed.
    QCoreApplication::processEvents();
    QTest::keyClicks(input->box(0), QStringLiteral("8"));
    EXPECT_EQ(input->box(0)->text(), "8");
}

TEST_F(CodeInput, WritingTheOutsideTextRefillsTheBoxesUpToTheCodesLength)
{
    struct Row {
        QString written;
        QStringList boxes;
    };
    // The rows run in order on one controller: the seven-digit row expects the boxes that "12"
    // left behind.
    const std::vector<Row> rows{
        {"123456", {"1", "2", "3", "4", "5", "6"}},
        {"12", {"1", "2", "", "", "", ""}},
        {"1234567", {"1", "2", "", "", "", ""}}, // too long: the boxes stay as they were
        {"", {"", "", "", "", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written.toStdString());
        controller.setText(row.written);
        EXPECT_EQ(boxes(), row.boxes);
    }
    EXPECT_TRUE(completed.isEmpty()) << "only typing completes the code";
}

TEST_F(CodeInput, EnterInAnyBoxIsASubmission)
{
    QTest::keyClick(input->box(0), Qt::Key_Return);
    input->box(4)->setFocus();
    // Return is the main key and Enter the keypad's; both count, even with the boxes empty.
    QTest::keyClick(input->box(4), Qt::Key_Enter);
    EXPECT_EQ(submitted, 2);
}

TEST_F(CodeInput, EachBoxTellsItsPlaceToAssistiveTechnology)
{
    // Boxes are indexed from 0 but read out from 1.
    EXPECT_EQ(accessibleName(input->box(0)), "Digit 1 of 6");
    EXPECT_EQ(accessibleName(input->box(5)), "Digit 6 of 6");
}

} // namespace
} // namespace velmora::test
