// The English texts of the learning library: its tabs, the learning hub, the course cards, the
// templates and the guidelines.

#include "features/library/l10n/library_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Zero has a text of its own; any count but one is the number and the plural word.
QString countText(qint64 count, const QString& none, const QString& one, const QString& many)
{
    // The number is put directly before the plural word, so `many` has to start with its own
    // space, while `none` and `one` are complete texts. With " Articles", 5 gives "5 Articles". A
    // negative count also takes the plural branch, and digits are not grouped: 1200 gives "1200
    // Articles".
    return count == 0 ? none : count == 1 ? one : QString::number(count) + many;
}

// Holds no fields: every entry is a fixed literal or is built from its arguments alone, so equal
// arguments give equal texts. The class is visible only in this file; other code gets it as a
// LibraryTexts from englishLibraryTexts.
class LibraryTextsEn final : public LibraryTexts {
public:
    // LibraryTexts takes over the constructors of TextTable, so the language code goes straight
    // through to that base.
    LibraryTextsEn() : LibraryTexts(QStringLiteral("en")) {}

    QString libraryTabLearningHub() const override { return QStringLiteral("Learning Hub"); }
    QString libraryTabTemplates() const override { return QStringLiteral("Templates"); }
    QString libraryTabGuidelines() const override { return QStringLiteral("Guidelines"); }
    QString libraryTabsName() const override { return QStringLiteral("Library sections"); }

    QString libraryHubTitle() const override { return QStringLiteral("All Learning Resources"); }
    QString libraryHubSubtitle() const override
    {
        return QStringLiteral("Access notes, webinars, and defence videos to boost your research knowledge.");
    }
    QString libraryHubEmptyTitle() const override { return QStringLiteral("No learning material at the moment"); }
    QString libraryHubEmptySubtitle() const override
    {
        return QStringLiteral("We are working very hard to prepare some materials.");
    }

    // The count is already part of the singular text: 0 gives "No Articles", 1 gives "1 Article"
    // and 3 gives "3 Articles".
    QString libraryArticles(qint64 count) const override
    {
        return countText(count, QStringLiteral("No Articles"), QStringLiteral("1 Article"), QStringLiteral(" Articles"));
    }
    QString libraryVideos(qint64 count) const override
    {
        return countText(count, QStringLiteral("No Videos"), QStringLiteral("1 Video"), QStringLiteral(" Videos"));
    }
    QString libraryDocuments(qint64 count) const override
    {
        return countText(count, QStringLiteral("No Documents"), QStringLiteral("1 Document"), QStringLiteral(" Documents"));
    }

    QString libraryTemplatesAll() const override { return QStringLiteral("All"); }
    QString libraryTemplateCategoriesName() const override { return QStringLiteral("Template categories"); }
    QString libraryTemplatesAllTitle() const override { return QStringLiteral("All Templates"); }
    // The caller passes only the category's name, and the word order stays a matter of this table:
    // "Thesis" gives "Thesis Templates". An empty name would leave " Templates" with its leading
    // space, so the title for all categories has its own entry above.
    QString libraryTemplatesCategoryTitle(const QString& category) const override
    {
        return category + QStringLiteral(" Templates");
    }
    QString libraryTemplatesSubtitle() const override
    {
        // The kinds named here are fixed wording, not taken from the loaded categories, so a
        // change in the categories does not show in this sentence.
        return QStringLiteral("Browse templates for your research needs: Protocols, Questionnaires, PowerPoints, and Thesis.");
    }
    QString libraryTemplatesEmptyTitle() const override { return QStringLiteral("No template at the moment"); }
    QString libraryTemplatesEmptySubtitle() const override
    {
        return QStringLiteral("We are working very hard to prepare some templates");
    }
    // The name is used as it stands and no file extension is added: "Protocol" gives "Protocol
    // Template".
    QString libraryTemplateFileName(const QString& name) const override { return name + QStringLiteral(" Template"); }
    QString libraryTemplatePreview() const override { return QStringLiteral("Preview template"); }
    QString libraryTemplatePreviewTitle(const QString& name) const override
    {
        return name + QStringLiteral(" Template Preview");
    }

    QString libraryGuidelinesTitle() const override { return QStringLiteral("Institute Guidelines"); }
    QString libraryGuidelinesSubtitle() const override
    {
        return QStringLiteral("Access essential guidelines to support and enhance your research journey.");
    }
    QString libraryGuidelinesEmptyTitle() const override { return QStringLiteral("No guidelines at the moment"); }
    QString libraryGuidelinesEmptySubtitle() const override
    {
        return QStringLiteral("We are working very hard to prepare some materials");
    }
    // Kept apart from the empty view's text because the cause differs: here the user can act by
    // adding a country, while there the material is still to come.
    QString libraryGuidelinesNoCountry() const override
    {
        return QStringLiteral("Add your country to your profile to see its institutes' guidelines.");
    }
    QString libraryGuidelinesEditProfile() const override { return QStringLiteral("Edit profile"); }
    QString libraryGuidelineFileName(const QString& name) const override { return name + QStringLiteral(" Guideline"); }

    // The capitals are part of the text itself, as with "NOW" below.
    QString libraryCourseBadge() const override { return QStringLiteral("COURSE"); }
    QString libraryCourseLastUpdated() const override { return QStringLiteral("Last Updated"); }
    QString libraryCourseAbout() const override { return QStringLiteral("About This Course"); }
    QString libraryCourseContent() const override { return QStringLiteral("Course Content"); }
    QString libraryCourseItems(qint64 count) const override
    {
        // Here the plural part is a whole phrase, so 4 gives "4 items available"; the zero and
        // singular texts repeat the phrase in full.
        return countText(count, QStringLiteral("No items available"), QStringLiteral("1 item available"),
                         QStringLiteral(" items available"));
    }
    QString libraryCourseTabAll() const override { return QStringLiteral("All"); }
    QString libraryCourseTabArticles() const override { return QStringLiteral("Articles"); }
    QString libraryCourseTabVideos() const override { return QStringLiteral("Videos"); }
    QString libraryCourseTabsName() const override { return QStringLiteral("Course content types"); }
    QString libraryCourseEmptyTitle() const override { return QStringLiteral("No Content Available"); }
    // The label falls in the middle of the sentence and is inserted unchanged, so the caller has
    // to pass it in lower case. The two literals carry the spaces around it.
    QString libraryCourseEmptySubtitle(const QString& label) const override
    {
        return QStringLiteral("There are no ") + label + QStringLiteral(" items in this course yet.");
    }
    // The trailing space of the literal separates it from the name, so "Introduction" gives "Play
    // the video Introduction".
    QString libraryCoursePlayVideo(const QString& name) const override { return QStringLiteral("Play the video ") + name; }
    QString libraryVideoUrlMissing() const override { return QStringLiteral("Video URL is not available"); }
    QString libraryVideoUrlInvalid() const override { return QStringLiteral("Invalid YouTube video URL"); }
    QString libraryVideoEntryInvalid() const override { return QStringLiteral("Invalid video URL"); }
    QString libraryVideoPosition(int current, int count) const override
    {
        // Each arg call fills the lowest marker left: with 3 and 5 the text becomes "3 of %2",
        // then "3 of 5". The numbers are printed as passed, so the caller counts from 1 if the
        // first video is to read "1 of 5".
        return QStringLiteral("%1 of %2").arg(current).arg(count);
    }
    QString libraryVideoShowMore() const override { return QStringLiteral("Show More"); }
    QString libraryVideoShowLess() const override { return QStringLiteral("Show Less"); }
    QString libraryVideoPlaylist() const override { return QStringLiteral("Video Playlist"); }
    QString libraryVideoNow() const override { return QStringLiteral("NOW"); }
    QString libraryVideoEndedTitle() const override { return QStringLiteral("Video Ended"); }
    // Offers both choices, so it fits only when a next video exists; the entry after it asks about
    // replay alone.
    QString libraryVideoEndedNextOrReplay() const override
    {
        return QStringLiteral("Would you like to play the next video or replay this one?");
    }
    QString libraryVideoEndedReplay() const override { return QStringLiteral("Would you like to replay the video?"); }
    QString libraryVideoClose() const override { return QStringLiteral("Close"); }
    QString libraryVideoReplay() const override { return QStringLiteral("Replay"); }
    QString libraryVideoNext() const override { return QStringLiteral("Next Video"); }
    QString libraryVideoCannotPlay() const override { return QStringLiteral("This video cannot be played here."); }
    QString libraryVideoOpenInBrowser() const override { return QStringLiteral("Open in browser"); }
    QString libraryVideoPlayer() const override { return QStringLiteral("Video player"); }
    QString libraryVideoCard(int position, const QString& title) const override
    {
        // This form of arg takes strings only, hence the conversion of the position. It fills both
        // markers in one pass, so a title that itself contains "%1" is left as it is. Position 2
        // with the title "Sampling" gives "Video 2: Sampling".
        return QStringLiteral("Video %1: %2").arg(QString::number(position), title);
    }
};

// A pure virtual entry added to LibraryTexts without an override here stops the build with this
// message. The opposite case, an entry removed or given another signature there, is caught by the
// override on each method. The check needs the complete class, so it stands after it.
static_assert(!std::is_abstract_v<LibraryTextsEn>, "the English table misses an entry of LibraryTexts");

} // namespace

// Each call makes a new table that the caller owns. It is handed out as const, which suffices
// because every entry is a const method.
std::unique_ptr<const LibraryTexts> englishLibraryTexts()
{
    return std::make_unique<LibraryTextsEn>();
}

} // namespace velmora
