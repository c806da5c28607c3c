/*
 * Builds two fixed tables of sample words, one English and one French, and hands out one of them
 * by language code. Both tables are function-local statics, so the first call constructs the pair
 * whichever language it asks for, and later calls merely choose between them. Callers get a
 * reference to shared, read-only data that lasts until the program exits. The two tables name the
 * same members in the same order, which lets a view be drawn in either language without further
 * checks.
 */
#include "sample_texts.h"

namespace velmora::gallery {

// Returns a reference and not a copy, so a caller may keep it for the whole run. The language is
// compared as an exact string, with no parsing of regions or letter case.
const SampleTexts& SampleTexts::of(const QString& language)
{
    // Designated initialisers have to follow the declaration order in the struct, so a new text
    // goes at the same place here, in the French table and in the header. Some values have a shape
    // worth keeping: badEmail has no dot after the @, notes holds a line break to give two lines,
    // and progressDone is a pattern whose %1 the caller fills, so 40 gives "40% done".
    static const SampleTexts english{
        .emailLabel = QStringLiteral("Email"),
        .emailHint = QStringLiteral("you@university.edu"),
        .badEmail = QStringLiteral("amara@velmora"),
        .passwordLabel = QStringLiteral("Password"),
        .notesLabel = QStringLiteral("Notes for the editor"),
        .notes = QStringLiteral("Please keep the citation style of chapter two.\nThe appendix can stay as it is."),
        .programLabel = QStringLiteral("Academic program"),
        .program = QStringLiteral("Molecular Biology"),
        .searchHint = QStringLiteral("Search papers, authors, journals"),
        .signIn = QStringLiteral("Sign in"),
        .continueLabel = QStringLiteral("Continue"),
        .subscribe = QStringLiteral("Subscribe Now"),
        .saving = QStringLiteral("Save changes"),
        .viewAll = QStringLiteral("View all"),
        .back = QStringLiteral("Back"),
        .forgotPassword = QStringLiteral("Forgot password?"),
        .orWord = QStringLiteral("or"),
        .tagResearch = QStringLiteral("Research"),
        .tagPaid = QStringLiteral("Paid"),
        .tagPending = QStringLiteral("In progress"),
        .tagChanges = QStringLiteral("Changes requested"),
        .noContentTitle = QStringLiteral("No Conversations Yet"),
        .noContentSubtitle = QStringLiteral("Start a conversation with the research assistant to see it here."),
        .startChat = QStringLiteral("Start a conversation"),
        .alert = QStringLiteral("Invalid email or password. Please check and try again."),
        .tip = QStringLiteral("Add your research questions first: the assistant uses them to suggest objectives and "
                              "milestones that fit your project."),
        .loaderMessage = QStringLiteral("Preparing your research space"),
        .progressDone = QStringLiteral("%1% done"),
        .toastSuccess = QStringLiteral("Your profile has been updated."),
        .toastError = QStringLiteral("Something went wrong. Please try again."),
        .toastWarning = QStringLiteral("Your session ends in five minutes."),
        .toastInfo = QStringLiteral("A new version of the guidelines is available."),
        .tryAgainMessage = QStringLiteral("Could not load your orders"),
    };
    // Keep this table in step with the English one: a member forgotten here would be an empty
    // string in French, not the English word. The percentage pattern has a space before its sign,
    // so 40 gives "40 % fait". The accented letters rely on the compiler reading this source as
    // UTF-8.
    static const SampleTexts french{
        .emailLabel = QStringLiteral("E-mail"),
        .emailHint = QStringLiteral("vous@universite.fr"),
        .badEmail = QStringLiteral("amara@velmora"),
        .passwordLabel = QStringLiteral("Mot de passe"),
        .notesLabel = QStringLiteral("Notes pour le correcteur"),
        .notes = QStringLiteral("Merci de garder le style de citation du chapitre deux.\nL'annexe peut rester telle quelle."),
        .programLabel = QStringLiteral("Programme académique"),
        .program = QStringLiteral("Biologie moléculaire"),
        .searchHint = QStringLiteral("Rechercher des articles, auteurs, revues"),
        .signIn = QStringLiteral("Se connecter"),
        .continueLabel = QStringLiteral("Continuer"),
        .subscribe = QStringLiteral("S'abonner maintenant"),
        .saving = QStringLiteral("Enregistrer les modifications"),
        .viewAll = QStringLiteral("Tout voir"),
        .back = QStringLiteral("Retour"),
        .forgotPassword = QStringLiteral("Mot de passe oublié ?"),
        .orWord = QStringLiteral("ou"),
        .tagResearch = QStringLiteral("Recherche"),
        .tagPaid = QStringLiteral("Payé"),
        .tagPending = QStringLiteral("En cours"),
        .tagChanges = QStringLiteral("Modifications demandées"),
        .noContentTitle = QStringLiteral("Aucune conversation pour l'instant"),
        .noContentSubtitle = QStringLiteral("Commencez une conversation avec l'assistant de recherche pour la voir ici."),
        .startChat = QStringLiteral("Commencer une conversation"),
        .alert = QStringLiteral("E-mail ou mot de passe invalide. Vérifiez-les et réessayez."),
        .tip = QStringLiteral("Ajoutez d'abord vos questions de recherche : l'assistant s'en sert pour proposer des "
                              "objectifs et des jalons adaptés à votre projet."),
        .loaderMessage = QStringLiteral("Préparation de votre espace de recherche"),
        .progressDone = QStringLiteral("%1 % fait"),
        .toastSuccess = QStringLiteral("Votre profil a été mis à jour."),
        .toastError = QStringLiteral("Une erreur s'est produite. Veuillez réessayer."),
        .toastWarning = QStringLiteral("Votre session se termine dans cinq minutes."),
        .toastInfo = QStringLiteral("Une nouvelle version des directives est disponible."),
        .tryAgainMessage = QStringLiteral("Impossible de charger vos commandes"),
    };
    // Just "fr" selects French. Any other value, such as "en", "fr_FR" or an empty string, falls
    // back to English.
    return language == QStringLiteral("fr") ? french : english;
}

} // namespace velmora::gallery
