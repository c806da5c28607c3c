#pragma once

// The texts of the home tab: its tab shell and the home page. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class HomeTexts : public TextTable {
public:
    // Home tab: the tab shell and the home page.
    virtual QString homeNavOvik() const = 0;
    virtual QString homeNavProject() const = 0;
    virtual QString homeNavServices() const = 0;
    virtual QString homeNavLibrary() const = 0;
    virtual QString homeNavScholar() const = 0;
    virtual QString homeTitleHome() const = 0;
    virtual QString homeTitleProjects() const = 0;
    virtual QString homeTitleServices() const = 0;
    virtual QString homeTitleLibrary() const = 0;
    virtual QString homeTitleScholarships() const = 0;
    virtual QString homeMessages() const = 0;
    // The avatar button: it opens the profile on wide windows and the menu on narrow ones.
    virtual QString homeEditProfile() const = 0;
    virtual QString homeOpenMenu() const = 0;
    virtual QString homeGreeting() const = 0;
    virtual QString homeResearcher() const = 0;
    virtual QString homeHowCanWeHelp() const = 0;
    virtual QString homeFindPapersTitle() const = 0;
    virtual QString homeFindPapersSubtitle() const = 0;
    virtual QString homeResearchTitle() const = 0;
    virtual QString homeResearchSubtitle() const = 0;
    virtual QString homeSearchTitle() const = 0;
    virtual QString homeSearchSubtitle() const = 0;
    virtual QString homeStartConversation() const = 0;
    virtual QString homeStartConversationHint() const = 0;
    virtual QString homeAskAnything() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (home_texts_en.cpp, home_texts_fr.cpp).
std::unique_ptr<const HomeTexts> englishHomeTexts();
std::unique_ptr<const HomeTexts> frenchHomeTexts();

} // namespace velmora
