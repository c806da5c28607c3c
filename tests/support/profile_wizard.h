#pragma once

// The profile wizard's page as its route makes it, over the real holders of an account testbed, and the
// moves a person makes in it: one way for the screen tests and the gallery's shots to make and drive it.

#include "features/auth/presentation/pages/complete_profile_page.h"

#include "account_pages_testbed.h"

class QWidget;

namespace velmora {
class ChoiceSheet;
class SelectorBox;
class VTextFormField;
} // namespace velmora

namespace velmora::test {

// Makes the page in `window`'s layout and gives it back once its program and country lists were
// answered, so no request is still under way when the caller ends; null when they never were.
CompleteProfilePage* openProfileWizard(AccountPagesTestbed& bed, QWidget& window, CompleteProfileArguments arguments = {});

// Waits until the pager rests on the step's page; false when it never did.
[[nodiscard]] bool settledOn(CompleteProfilePage& page, int step);

// Replaces the field's text as a person types it.
void typeInto(VTextFormField* field, const QString& text);

// Clicks the box and gives back the choice sheet it opened; null when none opened.
ChoiceSheet* openChoiceSheet(SelectorBox* box);

} // namespace velmora::test
