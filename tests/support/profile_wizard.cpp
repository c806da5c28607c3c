/*
 * Builds the wizard over a testbed's holders and drives it with real key and mouse events. Each
 * step that depends on the application waits for a visible condition and reports failure by null
 * or false, so a caller must check the result before going on.
 */
#include "profile_wizard.h"

#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/selector_box.h"

#include "async.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {

CompleteProfilePage* openProfileWizard(AccountPagesTestbed& bed, QWidget& window, CompleteProfileArguments arguments)
{
    int listAnswers = 0;
    QObject listening;
    // Listens before the page is made, so no answer can be missed. The counter is captured by
    // reference, so the listener is tied to a local object that ends with this call.
    bed.bloc->listen(&listening, [&listAnswers](const AuthBloc::StatePtr& state) {
        const AuthState* answer = state.get();
        // A failure counts like a success: either way that request is over.
        if (dynamic_cast<const AuthGetProgramsSuccess*>(answer) || dynamic_cast<const AuthGetProgramsFailure*>(answer)
            || dynamic_cast<const AuthGetCountriesSuccess*>(answer) || dynamic_cast<const AuthGetCountriesFailure*>(answer)) {
            ++listAnswers;
        }
    });
    auto* page = new CompleteProfilePage(arguments,
                                         {.auth = bed.bloc,
                                          .users = bed.users,
                                          .push = bed.pagePush,
                                          .connectivity = bed.connectivity,
                                          .settings = bed.settings,
                                          .progressRun = std::chrono::milliseconds(1)},
                                         &window);
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(page, 1);
    }
    page->show();
    // On null the page still exists as the window's child.
    return waitUntil([&listAnswers] { return listAnswers >= 2; }) ? page : nullptr;
}

bool settledOn(CompleteProfilePage& page, int step)
{
    // The index alone could already name the step while the pages are still moving.
    return waitUntil([&page, step] { return !page.pager()->isSliding() && page.pager()->currentIndex() == step; });
}

void typeInto(VTextFormField* field, const QString& text)
{
    QWidget* editor = field->editor();
    editor->setFocus(Qt::TabFocusReason);
    // Selects what is there and deletes it, so an empty text leaves the field empty.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
}

ChoiceSheet* openChoiceSheet(SelectorBox* box)
{
    // A click on a disabled box would be lost.
    if (!waitUntil([box] { return box->isEnabled(); })) {
        return nullptr;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    ChoiceSheet* sheet = nullptr;
    const bool opened = waitUntil([&] {
        const auto sheets = box->window()->findChildren<ChoiceSheet*>();
        // Takes the last sheet found, as an earlier one may still be a child of the window.
        sheet = sheets.isEmpty() ? nullptr : sheets.back();
        return sheet && sheet->isVisible();
    });
    return opened ? sheet : nullptr;
}

} // namespace velmora::test
