// The French texts of the home tab: its tab shell and the home page.

#include "features/home/l10n/home_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Holds the French wording, which follows the English table entry by entry but not word by word:
// homeHowCanWeHelp, for one, leaves out the mention of research. Accented letters stand directly
// in the source, so the compiler has to read the file as UTF-8 for the literals to come out right.
class HomeTextsFr final : public HomeTexts {
public:
    HomeTextsFr() : HomeTexts(QStringLiteral("fr")) {}

    // Home tab: the tab shell and the home page.
    QString homeNavOvik() const override { return QStringLiteral("Ovik"); }
    QString homeNavProject() const override { return QStringLiteral("Projet"); }
    QString homeNavServices() const override { return QStringLiteral("Services"); }
    QString homeNavLibrary() const override { return QStringLiteral("Bibliothèque"); }
    // The label is singular while the page title homeTitleScholarships is the plural "Bourses", so
    // the two entries cannot share one text.
    QString homeNavScholar() const override { return QStringLiteral("Bourse"); }
    QString homeTitleHome() const override { return QStringLiteral("Velmora"); }
    QString homeTitleProjects() const override { return QStringLiteral("Mon Projet"); }
    QString homeTitleServices() const override { return QStringLiteral("Services"); }
    QString homeTitleLibrary() const override { return QStringLiteral("Bibliothèque"); }
    QString homeTitleScholarships() const override { return QStringLiteral("Bourses"); }
    QString homeMessages() const override { return QStringLiteral("Messages"); }
    QString homeEditProfile() const override { return QStringLiteral("Modifier le profil"); }
    QString homeOpenMenu() const override { return QStringLiteral("Ouvrir le menu"); }
    QString homeGreeting() const override { return QStringLiteral("Salut"); }
    QString homeResearcher() const override { return QStringLiteral("Chercheur"); }
    QString homeHowCanWeHelp() const override
    {
        // French puts a space before the question mark. The no-break one keeps the mark from
        // wrapping onto a line of its own, and the escape makes it visible in the source.
        return QStringLiteral("Comment pouvons-nous vous aider aujourd'hui\u00a0?");
    }
    QString homeFindPapersTitle() const override { return QStringLiteral("Recherche d’articles"); }
    QString homeFindPapersSubtitle() const override
    {
        return QStringLiteral("Découvrez des articles académiques et des publications pertinents pour votre sujet de recherche.");
    }
    QString homeResearchTitle() const override { return QStringLiteral("Recherche"); }
    QString homeResearchSubtitle() const override
    {
        return QStringLiteral("Menez des recherches approfondies et obtenez des résumés, des analyses et des références.");
    }
    // Research and search are both "recherche" in French, so the added word tells this title from
    // homeResearchTitle.
    QString homeSearchTitle() const override { return QStringLiteral("Recherche rapide"); }
    QString homeSearchSubtitle() const override
    {
        return QStringLiteral("Découvrez rapidement des faits académiques, des définitions et des explications concises.");
    }
    QString homeStartConversation() const override { return QStringLiteral("Ou démarrez une conversation"); }
    QString homeStartConversationHint() const override
    {
        return QStringLiteral("Posez des questions, développez des idées ou obtenez des conseils de recherche");
    }
    QString homeAskAnything() const override { return QStringLiteral("Demandez n'importe quoi..."); }
};

// A pure virtual entry added to HomeTexts stops the build here until it has a French text.
static_assert(!std::is_abstract_v<HomeTextsFr>, "the French table misses an entry of HomeTexts");

} // namespace

// Returned as the base type, so callers see the same interface in both languages and the class
// stays private to this file.
std::unique_ptr<const HomeTexts> frenchHomeTexts()
{
    return std::make_unique<HomeTextsFr>();
}

} // namespace velmora
