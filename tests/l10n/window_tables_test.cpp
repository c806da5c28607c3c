/*
 * Checks how a widget finds its texts: AppLocalizations::provide gives a table to a root window,
 * and lookups from the widgets and dialogs below it read that table. Without one,
 * AppLocalizations::of throws while l10n answers in English.
 */
#include "core/l10n/core_texts.h"
#include "features/project/l10n/project_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QDialog>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

TEST(WindowTables, WidgetsAndDialogsReadTheTableTheirRootWindowWasGiven)
{
    QWidget root;
    AppLocalizations::provide(&root, lookupAppLocalizations(u"fr"));
    auto* page = new QWidget(&root);
    auto* label = new QLabel(page);
    // A dialog is a window of its own, so its lookup has to go on through its parent to reach
    // root's table.
    auto* dialog = new QDialog(page);

    EXPECT_EQ(AppLocalizations::of(&root).localeName(), "fr");
    EXPECT_EQ(AppLocalizations::of(label).localeName(), "fr");
    EXPECT_EQ(AppLocalizations::of(dialog).core().academicLevelProfessional(), "Professionnel");
    EXPECT_EQ(l10n(label).core().languageFrench(), "Français");

    // A language change hands the window the other table; every widget reads it from then on.
    AppLocalizations::provide(&root, lookupAppLocalizations(u"en"));
    EXPECT_EQ(AppLocalizations::of(label).localeName(), "en");
    EXPECT_EQ(l10n(dialog).core().languageFrench(), "French");
}

TEST(WindowTables, OutsideALocalisedWindowOfFailsAndL10nFallsBackToEnglish)
{
    QWidget orphan;
    QLabel child(&orphan);
    EXPECT_THROW(AppLocalizations::of(&child), std::logic_error);
    EXPECT_EQ(l10n(&child).localeName(), "en");
    EXPECT_EQ(l10n(&child).project().projectTimelineDurationMonthsWeeksDays(1, 0, 2), "1 month, 0 weeks and 2 days");
    EXPECT_EQ(l10n().localeName(), "en");
}

TEST(WindowTables, AWidgetMovedIntoALocalisedWindowReadsItsTable)
{
    QWidget root;
    AppLocalizations::provide(&root, lookupAppLocalizations(u"fr"));
    QLabel label;
    // The English answer must not stick to the label: the same call reads French once it has a
    // parent.
    EXPECT_EQ(l10n(&label).localeName(), "en");
    label.setParent(&root);
    EXPECT_EQ(l10n(&label).localeName(), "fr");
    // Takes the stack label back from root, whose destructor deletes its children.
    label.setParent(nullptr);
}

} // namespace
} // namespace velmora
