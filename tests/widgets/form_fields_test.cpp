// Form fields with real clicks and keys: validation on focus change and on submit, the password
// eye, the e-mail validator, lines, read-only fields, the done action and the Tab order.

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/l10n/core_texts.h"
#include "core/utils/validators.h"
#include "l10n/app_localizations.h"

#include "themed_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// Sign-in-like form: e-mail, password, a required name and a submit button.
struct SignInForm {
    // The widgets already exist when this body runs, made by the member initialisers without a
    // parent. The layout makes the form their parent, and the order of the addWidget calls is the
    // Tab order the tests rely on.
    explicit SignInForm(ThemedWindow& window)
    {
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(email);
        layout->addWidget(password);
        layout->addWidget(name);
        layout->addWidget(submit);
        window.add(form);
        // Added to the window and not to the form's layout, so this field has no form above it.
        window.add(outside);
    }

    VForm* form = new VForm;
    VEmailField* email = new VEmailField({.label = QStringLiteral("Email")});
    VPasswordField* password = new VPasswordField({.label = QStringLiteral("Password")});
    // A validator supplied by the caller: no text or a single character gives the minimum length
    // error, two characters pass. An untouched name therefore fails, which several tests use.
    VTextFormField* name = new VTextFormField(
        {.label = QStringLiteral("Name"),
         .validator = [](const AppLocalizations& texts, const std::optional<QString>& text) -> std::optional<QString> {
             return text && text->size() >= 2 ? std::nullopt : std::optional(texts.core().validatorMinLength(2));
         }});
    // The lambda keeps a pointer to this struct, so the struct must not be moved or copied, and it
    // must outlive the last click on the button.
    VElevatedButton* submit = new VElevatedButton(QStringLiteral("Sign in"), [this] { submitted = form->validate(); });
    // A field outside any form.
    VTextFormField* outside = new VTextFormField({.label = QStringLiteral("Search"),
                                                  .validator = [](const AppLocalizations&, const std::optional<QString>&) {
                                                      // This validator rejects every text, so an error
                                                      // appears on the field as soon as anything validates
                                                      // it.
                                                      return std::optional<QString>(QStringLiteral("never shown"));
                                                  }});
    // Three states: empty before the button has run its action, then false or true for the result
    // of the latest validation.
    std::optional<bool> submitted;
};

// Validation is tied to focus moving inside the form, not to typing, and it covers the whole form.
// The name is never visited before its error shows.
TEST(VTextFormField, MovingTheFocusShowsTheErrorsOfEveryFieldOfTheFormAtOnce)
{
    ThemedWindow window;
    SignInForm f(window);
    ASSERT_TRUE(window.showReady());
    // Expected messages come from the translations the form itself uses, so the test checks which
    // message is shown and not how it is worded.
    const CoreTexts& texts = AppLocalizations::of(f.form).core();

    QTest::mouseClick(f.email->editor(), Qt::LeftButton);
    ASSERT_TRUE(f.email->editor()->hasFocus());
    QTest::keyClicks(f.email->editor(), QStringLiteral("amara@velmora"));
    // The list needs one element type, so the e-mail and password fields are cast to their base
    // class. The name is already of that type.
    for (VTextFormField* field : {static_cast<VTextFormField*>(f.email), static_cast<VTextFormField*>(f.password), f.name}) {
        EXPECT_FALSE(field->errorText()) << "no validation while typing";
    }

    QTest::keyClick(f.email->editor(), Qt::Key_Tab);
    ASSERT_TRUE(f.password->editor()->hasFocus());
    EXPECT_EQ(f.email->errorText(), texts.validatorEmailInvalid());
    EXPECT_EQ(f.name->errorText(), texts.validatorMinLength(2));
    EXPECT_FALSE(f.password->errorText()) << "an empty password is left to the required check";

    // Five characters are one fewer than the shortest password accepted in these tests, where
    // 123456 passes.
    QTest::keyClicks(f.password->editor(), QStringLiteral("12345"));
    f.name->setText(QStringLiteral("Amara"));
    // The focus goes from the password to the name, both in the form, so everything is validated
    // again: the password gains an error and the name loses the one it had.
    QTest::mouseClick(f.name->editor(), Qt::LeftButton);
    EXPECT_EQ(f.password->errorText(), texts.validatorPasswordTooShort());
    EXPECT_FALSE(f.name->errorText()) << "each field shows its current error, none once fixed";

    // A field outside any form changes focus without validation.
    QTest::mouseClick(f.outside->editor(), Qt::LeftButton);
    // Coming back from the outside field tries the other direction too, so neither leaving nor
    // entering the form may validate a field that is not in it.
    QTest::mouseClick(f.name->editor(), Qt::LeftButton);
    EXPECT_FALSE(f.outside->errorText());
}

TEST(VTextFormField, SubmittingValidatesTheFormAndFixedFieldsClearTheirErrors)
{
    ThemedWindow window;
    SignInForm f(window);
    ASSERT_TRUE(window.showReady());

    QTest::mouseClick(f.submit, Qt::LeftButton);
    // An empty e-mail and an empty password are both accepted, so it is the empty name that makes
    // this first attempt fail.
    EXPECT_EQ(f.submitted, std::optional(false));
    EXPECT_TRUE(f.name->errorText());

    f.email->setText(QStringLiteral("amara@velmora.test"));
    f.password->setText(QStringLiteral("Velmora-demo-2024"));
    f.name->setText(QStringLiteral("Amara"));
    QTest::mouseClick(f.submit, Qt::LeftButton);
    EXPECT_EQ(f.submitted, std::optional(true));
    for (VTextFormField* field : {static_cast<VTextFormField*>(f.email), static_cast<VTextFormField*>(f.password), f.name}) {
        EXPECT_FALSE(field->errorText());
    }
}

// Leaving a field does not need another control to take the focus: a press on a disabled button or
// on bare window must end the editing and validate.
TEST(VTextFormField, APressOutsideTakesTheFocusAwayAndValidatesEvenOnADisabledButton)
{
    ThemedWindow window;
    SignInForm f(window);
    auto* disabled = window.add(new VElevatedButton(QStringLiteral("Later"), nullptr));
    ASSERT_TRUE(window.showReady());

    QTest::mouseClick(f.email->editor(), Qt::LeftButton);
    QTest::keyClicks(f.email->editor(), QStringLiteral("not-an-address"));
    // Qt does not hand mouse presses to a disabled widget as it does to an enabled one, so the
    // button itself cannot be relied on to take the focus from the editor.
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_FALSE(f.email->editor()->hasFocus());
    EXPECT_TRUE(f.email->errorText());

    // The text is emptied so that the second press has to give the opposite result: the error from
    // the first half must be gone.
    f.email->setText(QString());
    QTest::mouseClick(f.email->editor(), Qt::LeftButton);
    // The position near the bottom right corner is needed, as a click without one lands in the
    // middle of the window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(window.width() - 5, window.height() - 5));
    EXPECT_FALSE(f.email->editor()->hasFocus()) << "a press on empty space";
    EXPECT_FALSE(f.email->errorText()) << "an empty address is accepted";
}

TEST(VTextFormField, TabGoesThroughTheFormInItsNaturalOrder)
{
    ThemedWindow window;
    SignInForm f(window);
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(f.email->editor(), Qt::LeftButton);
    std::vector<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to whichever widget has the focus at that moment, so the loop follows the
        // real chain rather than one written into the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    // The eye is a stop of its own between the password and the name, so a keyboard user can reach
    // it.
    EXPECT_EQ(visited, (std::vector<QWidget*>{f.password->editor(), f.password->visibilityToggle(), f.name->editor(),
                                              f.submit}));
    for (QWidget* control : visited) {
        // The class name is printed on failure because the loop alone would not tell which control
        // has no name.
        EXPECT_FALSE(test::accessibleName(control).isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(test::accessibleName(f.email->editor()), "Email");
    EXPECT_EQ(test::accessibleName(f.submit), "Sign in");
}

// The window is in French, so the eye's names also show that they are translated and that they
// change with its state.
TEST(VPasswordField, TheEyeShowsAndHidesTheTextAndLeavesItAsItIs)
{
    ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    auto* password = window.add(new VPasswordField({.initialValue = QStringLiteral("Velmora-demo-2024")}));
    ASSERT_TRUE(window.showReady());
    auto* editor = qobject_cast<QLineEdit*>(password->editor());
    ASSERT_NE(editor, nullptr);
    VIconButton* eye = password->visibilityToggle();

    EXPECT_TRUE(password->isObscured());
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->accessibleName(), "Afficher le mot de passe");

    // The editor is focused first, otherwise the later check that it still has the focus would say
    // nothing about the click on the eye.
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_FALSE(password->isObscured());
    EXPECT_EQ(editor->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->accessibleName(), "Masquer le mot de passe");
    EXPECT_NE(eye->iconName(), QStringLiteral("visibility"));
    EXPECT_TRUE(editor->hasFocus()) << "a click on the eye leaves the focus where the user types";

    // The eye refuses the focus from a click but has to accept it from the keyboard, where Space
    // toggles it back.
    eye->setFocus(Qt::TabFocusReason);
    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_TRUE(password->isObscured());
    EXPECT_EQ(password->text(), "Velmora-demo-2024");
    EXPECT_EQ(password->visibleLines(), 1);
}

TEST(VPasswordField, AlwaysChecksWithThePasswordValidator)
{
    ThemedWindow window;
    auto* password = window.add(new VPasswordField({.initialValue = QStringLiteral("12345")}));
    ASSERT_TRUE(window.showReady());
    EXPECT_FALSE(password->validate());
    // The expected error is worked out by calling the password validator directly, which ties the
    // field to that function without repeating its message.
    EXPECT_EQ(password->errorText(), helpers::passwordValidator(AppLocalizations::of(password), QStringLiteral("12345")));
    password->setText(QStringLiteral("123456"));
    EXPECT_TRUE(password->validate());
}

TEST(VEmailField, TheEmailValidatorUnlessTheCallerGivesOne)
{
    ThemedWindow window;
    auto* email = window.add(new VEmailField({}));
    // Accepts only addresses ending in .edu. The address used below passes the standard check and
    // fails here, so the "school" error shows that the caller's validator is in charge.
    auto* custom = window.add(new VEmailField(
        {.validator = [](const AppLocalizations&, const std::optional<QString>& text) -> std::optional<QString> {
            return text && text->endsWith(QStringLiteral(".edu")) ? std::nullopt : std::optional(QStringLiteral("school"));
        }}));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(email->validate()) << "empty is accepted";
    email->setText(QStringLiteral("amara@velmora"));
    EXPECT_FALSE(email->validate());
    EXPECT_EQ(email->errorText(), AppLocalizations::of(email).core().validatorEmailInvalid());
    email->setText(QStringLiteral("amara@velmora.test"));
    EXPECT_TRUE(email->validate());
    custom->setText(QStringLiteral("amara@velmora.test"));
    // Setting the text does not validate by itself: the error stays empty until validate() is
    // called.
    EXPECT_EQ(custom->errorText(), std::nullopt);
    EXPECT_FALSE(custom->validate());
    EXPECT_EQ(custom->errorText(), QStringLiteral("school"));
    // Tests a single bit, so the editor may carry other input hints as well.
    EXPECT_TRUE(email->editor()->inputMethodHints() & Qt::ImhEmailCharactersOnly);
}

TEST(VTextFormField, LinesGrowWithTheTextUpToTheLimitAndAHiddenTextHasOne)
{
    ThemedWindow window;
    auto* growing = window.add(new VTextFormField({.label = QStringLiteral("Notes")}));
    auto* capped = window.add(new VTextFormField({.label = QStringLiteral("Notes"), .maxLines = 3, .minLines = 2}));
    // Six lines are asked for, but hidden text needs a QLineEdit, which has just one, so the
    // request has no effect.
    auto* hidden = window.add(new VTextFormField({.obscureText = true, .maxLines = 6, .minLines = 6}));
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(growing->visibleLines(), 1);
    EXPECT_EQ(capped->visibleLines(), 2);
    EXPECT_EQ(hidden->visibleLines(), 1);
    EXPECT_NE(qobject_cast<QLineEdit*>(hidden->editor()), nullptr);

    for (VTextFormField* field : {growing, capped}) {
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        for (const char* line : {"first", "second", "third", "fourth"}) {
            QTest::keyClicks(field->editor(), QString::fromLatin1(line));
            // Shift+Return adds a line, while plain Return is the done action. Four words each
            // followed by a break make five lines, the last one empty: the free field shows 5 and
            // the capped one stops at 3.
            QTest::keyClick(field->editor(), Qt::Key_Return, Qt::ShiftModifier);
        }
    }
    EXPECT_EQ(growing->text(), "first\nsecond\nthird\nfourth\n");
    EXPECT_EQ(growing->visibleLines(), 5);
    EXPECT_EQ(capped->visibleLines(), 3);
}

TEST(VTextFormField, EnterIsTheDoneActionAndTypedTextPassesTheFormattersFirst)
{
    ThemedWindow window;
    std::vector<QString> changes;
    std::optional<QString> submitted;
    // A formatter gets the text before and after an edit and returns the text to keep. For "123a"
    // it returns "123", so the letter never reaches the field.
    const InputFormatter digitsOnly = [](const QString&, const QString& next) {
        QString digits;
        for (const QChar c : next) {
            if (c.isDigit()) {
                digits.append(c);
            }
        }
        return digits;
    };
    auto* code = window.add(new VTextFormField({.initialValue = QStringLiteral("12"),
                                                .inputFormatters = {digitsOnly},
                                                .keyboardType = VKeyboardType::number,
                                                .onChanged = [&changes](const QString& text) { changes.push_back(text); },
                                                .onFieldSubmitted = [&submitted](const QString& text) { submitted = text; }}));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(code->text(), "12");

    QTest::mouseClick(code->editor(), Qt::LeftButton);
    // The click may leave the cursor anywhere in the text. Moved to the end, the new digits follow
    // "12"; otherwise the result could be "3412".
    qobject_cast<QPlainTextEdit*>(code->editor())->moveCursor(QTextCursor::End);
    QTest::keyClicks(code->editor(), QStringLiteral("3a4"));
    EXPECT_EQ(code->text(), "1234");
    EXPECT_EQ(changes.back(), "1234");
    QTest::keyClick(code->editor(), Qt::Key_Return);
    EXPECT_EQ(submitted, std::optional<QString>(QStringLiteral("1234")));
    EXPECT_EQ(code->text(), "1234") << "Enter adds no line";
}

TEST(VTextFormField, AReadOnlyFieldCannotBeFocusedOrEdited)
{
    ThemedWindow window;
    auto* program = window.add(new VTextFormField({.initialValue = QStringLiteral("Biology"), .readOnly = true}));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(program->editor(), Qt::LeftButton);
    // The keys are sent straight to the editor whether or not it has the focus, so the text has to
    // resist editing by itself.
    QTest::keyClicks(program->editor(), QStringLiteral("xyz"));
    EXPECT_FALSE(program->editor()->hasFocus());
    EXPECT_FALSE(program->isEnabled());
    EXPECT_EQ(program->text(), "Biology");
}

} // namespace
} // namespace velmora
