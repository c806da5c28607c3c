// The French texts of the learning library: its tabs, the learning hub and the course cards.

#include "features/library/l10n/library_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Zero has a text of its own; any count but one is the number and the plural word (2 and more, as
// the counts are whole).
QString countText(qint64 count, const QString& none, const QString& one, const QString& many)
{
    return count == 0 ? none : count == 1 ? one : QString::number(count) + many;
}

class LibraryTextsFr final : public LibraryTexts {
public:
    LibraryTextsFr() : LibraryTexts(QStringLiteral("fr")) {}

    QString libraryTabLearningHub() const override { return QStringLiteral("Centre d'apprentissage"); }
    QString libraryTabTemplates() const override { return QStringLiteral("Modèles"); }
    QString libraryTabGuidelines() const override { return QStringLiteral("Directives"); }
    QString libraryTabsName() const override { return QStringLiteral("Rubriques de la bibliothèque"); }

    QString libraryHubTitle() const override { return QStringLiteral("Toutes les ressources d'apprentissage"); }
    QString libraryHubSubtitle() const override
    {
        return QStringLiteral("Accédez aux notes, webinaires et vidéos de soutenance pour améliorer vos "
                              "connaissances en recherche.");
    }
    QString libraryHubEmptyTitle() const override { return QStringLiteral("Aucun matériel d'apprentissage pour le moment"); }
    QString libraryHubEmptySubtitle() const override
    {
        return QStringLiteral("Nous travaillons très dur pour préparer des documents.");
    }

    QString libraryArticles(qint64 count) const override
    {
        return countText(count, QStringLiteral("Aucun article"), QStringLiteral("1 Article"), QStringLiteral(" Articles"));
    }
    QString libraryVideos(qint64 count) const override
    {
        return countText(count, QStringLiteral("Aucune vidéo"), QStringLiteral("1 Vidéo"), QStringLiteral(" Vidéos"));
    }
    QString libraryDocuments(qint64 count) const override
    {
        return countText(count, QStringLiteral("Aucun document"), QStringLiteral("1 Document"), QStringLiteral(" Documents"));
    }
};

static_assert(!std::is_abstract_v<LibraryTextsFr>, "the French table misses an entry of LibraryTexts");

} // namespace

std::unique_ptr<const LibraryTexts> frenchLibraryTexts()
{
    return std::make_unique<LibraryTextsFr>();
}

} // namespace velmora
