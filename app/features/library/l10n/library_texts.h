#pragma once

// The texts of the learning library: its tabs, the learning hub and the course cards. Adding a text:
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

protected:
    using TextTable::TextTable;
};

// The table in each language (library_texts_en.cpp, library_texts_fr.cpp).
std::unique_ptr<const LibraryTexts> englishLibraryTexts();
std::unique_ptr<const LibraryTexts> frenchLibraryTexts();

} // namespace velmora
