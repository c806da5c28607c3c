// The English texts of the home tab: its tab shell and the home page.

#include "features/home/l10n/home_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Holds the English wording as literals, one override for each entry of HomeTexts. The texts are
// fixed at compile time and take no arguments, so this class adds no state to its base, which is
// given the language code. An entry renamed in HomeTexts breaks the build here, because override
// then has nothing to override.
class HomeTextsEn final : public HomeTexts {
public:
    HomeTextsEn() : HomeTexts(QStringLiteral("en")) {}

    // Home tab: the tab shell and the home page.
    QString homeNavOvik() const override { return QStringLiteral("Ovik"); }
    // The navigation labels are entries apart from the page titles, even where the words match, so
    // either can change alone; this one is "Project" while its title is "My Project".
    QString homeNavProject() const override { return QStringLiteral("Project"); }
    QString homeNavServices() const override { return QStringLiteral("Services"); }
    QString homeNavLibrary() const override { return QStringLiteral("Library"); }
    QString homeNavScholar() const override { return QStringLiteral("Scholar"); }
    QString homeTitleHome() const override { return QStringLiteral("Velmora"); }
    QString homeTitleProjects() const override { return QStringLiteral("My Project"); }
    QString homeTitleServices() const override { return QStringLiteral("Services"); }
    QString homeTitleLibrary() const override { return QStringLiteral("Library"); }
    QString homeTitleScholarships() const override { return QStringLiteral("Scholarships"); }
    QString homeMessages() const override { return QStringLiteral("Messages"); }
    QString homeEditProfile() const override { return QStringLiteral("Edit profile"); }
    QString homeOpenMenu() const override { return QStringLiteral("Open the menu"); }
    // A bare word with no comma or placeholder: a name has to be added by the code that shows it.
    QString homeGreeting() const override { return QStringLiteral("Hi"); }
    QString homeResearcher() const override { return QStringLiteral("Researcher"); }
    QString homeHowCanWeHelp() const override { return QStringLiteral("How can we help you research today?"); }
    QString homeFindPapersTitle() const override { return QStringLiteral("Find Papers"); }
    QString homeFindPapersSubtitle() const override
    {
        return QStringLiteral("Discover relevant academic papers and publications for your research topic.");
    }
    QString homeResearchTitle() const override { return QStringLiteral("Research"); }
    QString homeResearchSubtitle() const override
    {
        return QStringLiteral("Conduct in-depth research and get summaries, insights, and references.");
    }
    QString homeSearchTitle() const override { return QStringLiteral("Search"); }
    QString homeSearchSubtitle() const override
    {
        return QStringLiteral("Quickly discover academic facts, definitions, and concise explanations.");
    }
    QString homeStartConversation() const override { return QStringLiteral("Or start a conversation"); }
    QString homeStartConversationHint() const override
    {
        return QStringLiteral("Ask questions, brainstorm ideas, or get research guidance");
    }
    QString homeAskAnything() const override { return QStringLiteral("Ask anything..."); }
};

// std::make_unique below would also fail on an abstract class, but with an error from inside the
// library; this check says which table is incomplete.
static_assert(!std::is_abstract_v<HomeTextsEn>, "the English table misses an entry of HomeTexts");

} // namespace

// The class sits in an unnamed namespace, so other files reach the table through this function.
// Each call makes a new table, owned by the caller.
std::unique_ptr<const HomeTexts> englishHomeTexts()
{
    return std::make_unique<HomeTextsEn>();
}

} // namespace velmora
