/*
 * Lays out two text fields under a heading, with an optional account switcher below them, and
 * passes each edit on together with the profile field it belongs to. The typed text lives in the
 * fields themselves; this widget keeps no copy. `retranslate` supplies the heading and labels when
 * the step is built, shown, or told of a language change.
 */
#include "features/auth/presentation/widgets/profile/name_profile.h"

#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/widgets/profile/step_heading.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QVBoxLayout>

namespace velmora {

// Both handlers capture their own copy of `onChanged`, so the callback must be callable whenever a
// field reports an edit.
NameProfile::NameProfile(const QString& name, const QString& preferedName, ProfileChanged onChanged,
                         QWidget* switchAccount, QWidget* parent)
    : QWidget(parent), heading_(new StepHeading(this)),
      name_(new VTextFormField({.initialValue = name,
                                .onChanged = [onChanged](const QString& text) { onChanged(ProfileField::name, text); },
                                .maxLines = 1},
                               this)),
      preferedName_(new VTextFormField(
          {.initialValue = preferedName,
           .onChanged = [onChanged](const QString& text) { onChanged(ProfileField::preferedName, text); },
           .maxLines = 1},
          this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(name_);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(preferedName_);
    if (switchAccount) {
        // Reparenting makes this step the owner, so the switcher is destroyed along with it.
        switchAccount->setParent(this);
        column->addSpacing(qRound(tokens::spaceXxl));
        column->addWidget(switchAccount);
    }
    column->addStretch(1);
    retranslate();
}

// Touches only the heading and the labels, so a language change leaves what the person has typed.
void NameProfile::retranslate()
{
    const AuthTexts& texts = l10n(this).auth();
    heading_->setTexts(texts.profileNameHeading(), texts.profileNameLine());
    name_->setLabel(texts.profileFullNameLabel());
    preferedName_->setLabel(texts.profilePreferredNameLabel());
}

void NameProfile::showEvent(QShowEvent* event)
{
    retranslate();
    QWidget::showEvent(event);
}

void NameProfile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

} // namespace velmora
