// The French texts of the learning library: its tabs, the learning hub, the course cards, the
// templates and the guidelines.

#include "features/library/l10n/library_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Zero has a text of its own; any count but one is the number and the plural word (2 and more, as
// the counts are whole).
QString countText(qint64 count, const QString& none, const QString& one, const QString& many)
{
    // The tests run in order: 0 gives none and 1 gives one, both used whole, and any other count
    // is put straight before many. So many has to start with its own space: 12 with " Articles"
    // gives "12 Articles". QString::number adds no group separator, so 1200 reads "1200 Articles".
    return count == 0 ? none : count == 1 ? one : QString::number(count) + many;
}

// The table keeps no data of its own: a fixed text is a literal built into the program, and a text
// that takes a count, a name or a label is put together anew at each call. Being in the unnamed
// namespace, the class can only be reached from elsewhere through frenchLibraryTexts(), as a
// LibraryTexts.
class LibraryTextsFr final : public LibraryTexts {
public:
    // The base class gets the language code of this table, so it has to stay in step with the
    // language of the texts below.
    LibraryTextsFr() : LibraryTexts(QStringLiteral("fr")) {}

    QString libraryTabLearningHub() const override { return QStringLiteral("Centre d'apprentissage"); }
    QString libraryTabTemplates() const override { return QStringLiteral("Modèles"); }
    QString libraryTabGuidelines() const override { return QStringLiteral("Directives"); }
    QString libraryTabsName() const override { return QStringLiteral("Rubriques de la bibliothèque"); }

    QString libraryHubTitle() const override { return QStringLiteral("Toutes les ressources d'apprentissage"); }
    QString libraryHubSubtitle() const override
    {
        // The compiler joins the two literals into one text. The space that ends the first one
        // keeps "vos" and "connaissances" apart, so it must stay when the text is wrapped
        // differently.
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
        // The singular is a full text with its number in it, while the plural is only what follows
        // the number, leading space included. Swapping the two would show "1 Article" for no other
        // count than one, but lose the number for all the rest.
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

    // The same word as libraryCourseTabAll, with an entry of its own: it stands for the masculine
    // "modèles" here, and can be reworded without touching the course's tabs.
    QString libraryTemplatesAll() const override { return QStringLiteral("Tous"); }
    QString libraryTemplateCategoriesName() const override { return QStringLiteral("Catégories de modèles"); }
    QString libraryTemplatesAllTitle() const override { return QStringLiteral("Tous les modèles"); }
    QString libraryTemplatesCategoryTitle(const QString& category) const override
    {
        // The category is appended as it comes, neither translated nor changed in case:
        // "Protocoles" gives "Modèles Protocoles". The prefix carries the space between the two.
        return QStringLiteral("Modèles ") + category;
    }
    QString libraryTemplatesSubtitle() const override
    {
        // The escape is a no-break space. French puts a space before a colon, and this one keeps
        // the colon from starting a line of its own when the text wraps.
        return QStringLiteral("Parcourez les modèles pour vos besoins de recherche\u00a0: protocoles, questionnaires, "
                              "présentations PowerPoint et thèses.");
    }
    QString libraryTemplatesEmptyTitle() const override { return QStringLiteral("Aucun modèle pour le moment"); }
    QString libraryTemplatesEmptySubtitle() const override
    {
        return QStringLiteral("Nous travaillons très dur pour préparer des modèles");
    }
    QString libraryTemplateFileName(const QString& name) const override { return QStringLiteral("Modèle ") + name; }
    QString libraryTemplatePreview() const override { return QStringLiteral("Aperçu du modèle"); }
    QString libraryTemplatePreviewTitle(const QString& name) const override
    {
        // Unlike libraryTemplatePreview, this text ends in a space because the template's name
        // follows it; an empty name would leave that space at the end.
        return QStringLiteral("Aperçu du modèle ") + name;
    }

    QString libraryGuidelinesTitle() const override { return QStringLiteral("Directives institutionnelles"); }
    QString libraryGuidelinesSubtitle() const override
    {
        return QStringLiteral("Accédez aux directives essentielles pour soutenir et améliorer votre parcours de recherche.");
    }
    QString libraryGuidelinesEmptyTitle() const override { return QStringLiteral("Aucune directive pour le moment"); }
    QString libraryGuidelinesEmptySubtitle() const override
    {
        return QStringLiteral("Nous travaillons très dur pour préparer des documents");
    }
    QString libraryGuidelinesNoCountry() const override
    {
        return QStringLiteral("Ajoutez votre pays à votre profil pour voir les directives de ses établissements.");
    }
    QString libraryGuidelinesEditProfile() const override { return QStringLiteral("Modifier le profil"); }
    QString libraryGuidelineFileName(const QString& name) const override { return QStringLiteral("Directive ") + name; }

    QString libraryCourseBadge() const override { return QStringLiteral("COURS"); }
    QString libraryCourseLastUpdated() const override { return QStringLiteral("Dernière mise à jour"); }
    QString libraryCourseAbout() const override { return QStringLiteral("À propos de ce cours"); }
    QString libraryCourseContent() const override { return QStringLiteral("Contenu du cours"); }
    QString libraryCourseItems(qint64 count) const override
    {
        // The plural agrees in both words ("éléments disponibles"), so the whole ending is passed
        // to countText: 3 gives "3 éléments disponibles".
        return countText(count, QStringLiteral("Aucun élément disponible"), QStringLiteral("1 élément disponible"),
                         QStringLiteral(" éléments disponibles"));
    }
    QString libraryCourseTabAll() const override { return QStringLiteral("Tous"); }
    QString libraryCourseTabArticles() const override { return QStringLiteral("Articles"); }
    QString libraryCourseTabVideos() const override { return QStringLiteral("Vidéos"); }
    QString libraryCourseTabsName() const override { return QStringLiteral("Types de contenu du cours"); }
    QString libraryCourseEmptyTitle() const override { return QStringLiteral("Aucun contenu disponible"); }
    QString libraryCourseEmptySubtitle(const QString& label) const override
    {
        // The label lands in the middle of the sentence, so the literals on both sides bring the
        // spaces: "Vidéos" gives "Il n'y a pas encore d'éléments Vidéos dans ce cours."
        return QStringLiteral("Il n'y a pas encore d'éléments ") + label + QStringLiteral(" dans ce cours.");
    }
    QString libraryCoursePlayVideo(const QString& name) const override { return QStringLiteral("Lire la vidéo ") + name; }
    QString libraryVideoUrlMissing() const override { return QStringLiteral("L'URL de la vidéo n'est pas disponible"); }
    QString libraryVideoUrlInvalid() const override { return QStringLiteral("URL de vidéo YouTube invalide"); }
    QString libraryVideoEntryInvalid() const override { return QStringLiteral("URL de vidéo invalide"); }
    QString libraryVideoPosition(int current, int count) const override
    {
        // Each arg() fills the lowest marker still left, so the order of the calls matters:
        // current takes %1, then count takes %2, and 3 with 12 gives "3 sur 12". The numbers are
        // written as passed, so current has to be counted from 1 by the caller.
        return QStringLiteral("%1 sur %2").arg(current).arg(count);
    }
    QString libraryVideoShowMore() const override { return QStringLiteral("Afficher plus"); }
    QString libraryVideoShowLess() const override { return QStringLiteral("Afficher moins"); }
    QString libraryVideoPlaylist() const override { return QStringLiteral("Playlist vidéo"); }
    QString libraryVideoNow() const override { return QStringLiteral("EN COURS"); }
    QString libraryVideoEndedTitle() const override { return QStringLiteral("Vidéo terminée"); }
    QString libraryVideoEndedNextOrReplay() const override
    {
        // A no-break space again, so that the question mark stays on the line of the word before
        // it.
        return QStringLiteral("Voulez-vous lire la vidéo suivante ou relire celle-ci\u00A0?");
    }
    QString libraryVideoEndedReplay() const override { return QStringLiteral("Voulez-vous relire la vidéo\u00A0?"); }
    QString libraryVideoClose() const override { return QStringLiteral("Fermer"); }
    QString libraryVideoReplay() const override { return QStringLiteral("Relire"); }
    QString libraryVideoNext() const override { return QStringLiteral("Vidéo suivante"); }
    QString libraryVideoCannotPlay() const override { return QStringLiteral("Cette vidéo ne peut pas être lue ici."); }
    QString libraryVideoOpenInBrowser() const override { return QStringLiteral("Ouvrir dans le navigateur"); }
    QString libraryVideoPlayer() const override { return QStringLiteral("Lecteur vidéo"); }
    QString libraryVideoCard(int position, const QString& title) const override
    {
        // One arg() call with both texts fills the markers in a single pass, so a title that holds
        // "%1" or "%2" itself is shown as written. That form takes strings only, hence the number
        // is turned into one first: 2 and "Introduction" give "Vidéo 2 : Introduction".
        return QStringLiteral("Vidéo %1\u00A0: %2").arg(QString::number(position), title);
    }
};

// The class stays abstract as long as one pure virtual entry of LibraryTexts has no override here.
// The check then stops the build with this message, which is easier to read than the error
// make_unique would give below.
static_assert(!std::is_abstract_v<LibraryTextsFr>, "the French table misses an entry of LibraryTexts");

} // namespace

// Each call makes a new table that the caller owns. It is destroyed through the base type, so
// LibraryTexts has to keep a virtual destructor.
std::unique_ptr<const LibraryTexts> frenchLibraryTexts()
{
    return std::make_unique<LibraryTextsFr>();
}

} // namespace velmora
