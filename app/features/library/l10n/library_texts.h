#pragma once

// The texts of the learning library: its tabs, the learning hub, the course cards, the templates and
// the guidelines. Adding a text:
// l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class LibraryTexts : public TextTable {
public:
    // The library tab's three tabs, and the name of their bar.
    virtual QString libraryTabLearningHub() const = 0;
    virtual QString libraryTabTemplates() const = 0;
    virtual QString libraryTabGuidelines() const = 0;
    virtual QString libraryTabsName() const = 0;

    // The learning hub: its title section and its empty view.
    virtual QString libraryHubTitle() const = 0;
    virtual QString libraryHubSubtitle() const = 0;
    virtual QString libraryHubEmptyTitle() const = 0;
    virtual QString libraryHubEmptySubtitle() const = 0;

    // A course's contents: none, one, or the count and its word.
    virtual QString libraryArticles(qint64 count) const = 0;
    virtual QString libraryVideos(qint64 count) const = 0;
    virtual QString libraryDocuments(qint64 count) const = 0;

    // The templates tab: the strip's first tab and its name, the title block of every category or of
    // all, the empty view.
    virtual QString libraryTemplatesAll() const = 0;
    virtual QString libraryTemplateCategoriesName() const = 0;
    virtual QString libraryTemplatesAllTitle() const = 0;
    virtual QString libraryTemplatesCategoryTitle(const QString& category) const = 0;
    virtual QString libraryTemplatesSubtitle() const = 0;
    virtual QString libraryTemplatesEmptyTitle() const = 0;
    virtual QString libraryTemplatesEmptySubtitle() const = 0;
    // A template card: the downloaded file's name, the preview button and the preview's title.
    virtual QString libraryTemplateFileName(const QString& name) const = 0;
    virtual QString libraryTemplatePreview() const = 0;
    virtual QString libraryTemplatePreviewTitle(const QString& name) const = 0;

    // The guidelines tab: its title block, its empty views (none yet; no country known) and a card's
    // downloaded file.
    virtual QString libraryGuidelinesTitle() const = 0;
    virtual QString libraryGuidelinesSubtitle() const = 0;
    virtual QString libraryGuidelinesEmptyTitle() const = 0;
    virtual QString libraryGuidelinesEmptySubtitle() const = 0;
    virtual QString libraryGuidelinesNoCountry() const = 0;
    virtual QString libraryGuidelinesEditProfile() const = 0;
    virtual QString libraryGuidelineFileName(const QString& name) const = 0;

    // A course's detail page: the header's badge, the last update's label, the about block's title,
    // the contents' title and count, the three tabs and their strip's name, the empty tab's panel
    // (its subtitle built from the tab's label in lower case), a video thumbnail's name.
    virtual QString libraryCourseBadge() const = 0;
    virtual QString libraryCourseLastUpdated() const = 0;
    virtual QString libraryCourseAbout() const = 0;
    virtual QString libraryCourseContent() const = 0;
    virtual QString libraryCourseItems(qint64 count) const = 0;
    virtual QString libraryCourseTabAll() const = 0;
    virtual QString libraryCourseTabArticles() const = 0;
    virtual QString libraryCourseTabVideos() const = 0;
    virtual QString libraryCourseTabsName() const = 0;
    virtual QString libraryCourseEmptyTitle() const = 0;
    virtual QString libraryCourseEmptySubtitle(const QString& label) const = 0;
    virtual QString libraryCoursePlayVideo(const QString& name) const = 0;

    // The video player page: the start address's and a playlist entry's errors, the position of the
    // current video ("3 of 5"), the description's toggle, the playlist's title and the current card's
    // badge, the end dialog, the still picture shown where the player cannot play, and the names a
    // screen reader reads for the player and a card.
    virtual QString libraryVideoUrlMissing() const = 0;
    virtual QString libraryVideoUrlInvalid() const = 0;
    virtual QString libraryVideoEntryInvalid() const = 0;
    virtual QString libraryVideoPosition(int current, int count) const = 0;
    virtual QString libraryVideoShowMore() const = 0;
    virtual QString libraryVideoShowLess() const = 0;
    virtual QString libraryVideoPlaylist() const = 0;
    virtual QString libraryVideoNow() const = 0;
    virtual QString libraryVideoEndedTitle() const = 0;
    virtual QString libraryVideoEndedNextOrReplay() const = 0;
    virtual QString libraryVideoEndedReplay() const = 0;
    virtual QString libraryVideoClose() const = 0;
    virtual QString libraryVideoReplay() const = 0;
    virtual QString libraryVideoNext() const = 0;
    virtual QString libraryVideoCannotPlay() const = 0;
    virtual QString libraryVideoOpenInBrowser() const = 0;
    virtual QString libraryVideoPlayer() const = 0;
    virtual QString libraryVideoCard(int position, const QString& title) const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (library_texts_en.cpp, library_texts_fr.cpp).
std::unique_ptr<const LibraryTexts> englishLibraryTexts();
std::unique_ptr<const LibraryTexts> frenchLibraryTexts();

} // namespace velmora
