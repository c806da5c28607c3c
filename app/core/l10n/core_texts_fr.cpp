// The French texts of core/: its shared views, presenters and layouts (status views, paged lists, the
// page scaffold and side navigation, fields, cards, the assistant prompt), failures, validators, dates
// and sizes, and what several features show (languages, academic levels, the consent sentence).

#include "core/l10n/core_texts.h"

#include <QLocale>

#include <type_traits>

namespace velmora {

namespace {

// Answers each text request of the CoreTexts interface with a fixed French sentence, or with one
// built from the values the caller passes in. The object keeps no state of its own, so the methods
// can be called in any order and a result depends only on the arguments. Fixed texts come straight
// from QStringLiteral data; the others fill numbered markers with arg() or join strings with +.
// The class is local to this file: callers get it from frenchCoreTexts() as a const CoreTexts, and
// the static_assert below it stops the build when an entry has no French text.
class CoreTextsFr final : public CoreTexts {
public:
    // The base class receives the language code "fr", the only thing this table hands it.
    CoreTextsFr() : CoreTexts(QStringLiteral("fr")) {}

    // QStringLiteral lays the string out at compile time, so returning it copies no characters.
    // Its argument must be a literal, which is why texts that carry a value add it afterwards.
    QString validatorEmailInvalid() const override { return QStringLiteral("Veuillez saisir une adresse e-mail valide"); }
    QString validatorPasswordTooShort() const override
    {
        // The 6 is part of the sentence, unlike the limits in the two methods below, which come
        // from the caller. If the minimum password length changes, this text has to be edited by
        // hand. The accented letters stand directly in the source, so the file must stay saved as
        // UTF-8.
        return QStringLiteral("Le mot de passe doit contenir au moins 6 caractères");
    }
    QString validatorMinLength(int minimum) const override
    {
        // arg() puts the number in place of %1: a minimum of 8 gives "Le champ doit contenir au
        // moins 8 caractères". The marker must survive any rewording, or the number has nowhere to
        // go.
        return QStringLiteral("Le champ doit contenir au moins %1 caractères").arg(minimum);
    }
    QString validatorMaxLength(int maximum) const override
    {
        return QStringLiteral("Le champ ne doit pas dépasser %1 caractères").arg(maximum);
    }
    QString validatorPasswordsMustMatch() const override
    {
        return QStringLiteral("Le mot de passe et sa confirmation doivent être identiques");
    }

    QString dateYesterday() const override { return QStringLiteral("Hier"); }
    // The locale is named here rather than taken from the application's default, so the month
    // comes out in French whatever the system is set to. The pattern gives the day without a
    // leading zero, the short month name and a four-digit year: 5 March 2024 becomes "5 mars
    // 2024".
    QString dateDay(QDate day) const override { return QLocale(QLocale::French).toString(day, QStringLiteral("d MMM yyyy")); }
    QString datePickerCancel() const override { return QStringLiteral("Annuler"); }
    QString datePickerSelect() const override { return QStringLiteral("Sélectionner"); }
    QString datePickerHint() const override { return QStringLiteral("mm/jj/aaaa"); }
    QString datePickerFormatError() const override { return QStringLiteral("Entrez une date valide"); }
    QString datePickerRangeError() const override { return QStringLiteral("Entrez une date dans la plage valide"); }
    QString datePickerToInput() const override { return QStringLiteral("Passer à la saisie"); }
    QString datePickerToCalendar() const override { return QStringLiteral("Passer au calendrier"); }
    QString datePickerPreviousMonth() const override { return QStringLiteral("Mois précédent"); }
    QString datePickerNextMonth() const override { return QStringLiteral("Mois suivant"); }

    QString sizeInBytes(const QString& amount) const override { return amount + QStringLiteral("\u00a0octets"); }
    // French counts in octets, hence Ko, Mo and Go in this and the next two methods where English
    // has KB, MB and GB. The caller must already have scaled the amount to the unit: "1,5" passed
    // to sizeInMegabytes reads "1,5 Mo", with no conversion done here.
    QString sizeInKilobytes(const QString& amount) const override { return amount + QStringLiteral("\u00a0Ko"); }
    QString sizeInMegabytes(const QString& amount) const override { return amount + QStringLiteral("\u00a0Mo"); }
    QString sizeInGigabytes(const QString& amount) const override { return amount + QStringLiteral("\u00a0Go"); }

    QString academicLevelUndergraduate() const override { return QStringLiteral("Premier cycle"); }
    QString academicLevelMasters() const override { return QStringLiteral("Maîtrise/MD"); }
    QString academicLevelPhd() const override { return QStringLiteral("Résidence/Doctorat"); }
    QString academicLevelProfessional() const override { return QStringLiteral("Professionnel"); }

    // Both languages are named in French, not each in its own tongue, so English appears as
    // "Anglais".
    QString languageEnglish() const override { return QStringLiteral("Anglais"); }
    QString languageFrench() const override { return QStringLiteral("Français"); }

    QString failureNetwork() const override
    {
        return QStringLiteral("Impossible de joindre le serveur. Vérifiez votre connexion internet.");
    }
    QString failureTimeout() const override
    {
        return QStringLiteral("La requête a expiré. Veuillez réessayer plus tard.");
    }
    QString failureSessionExpired() const override
    {
        return QStringLiteral("Votre session a expiré. Veuillez vous reconnecter.");
    }
    QString failureAccessDenied() const override
    {
        return QStringLiteral("Accès refusé. Vérifiez vos identifiants et réessayez.");
    }
    QString failureUnknown() const override { return QStringLiteral("Une erreur inconnue est survenue"); }
    QString failureCodeRefused() const override { return QStringLiteral("Le code est invalide ou a expiré."); }
    QString failureCodeNotSent() const override
    {
        return QStringLiteral("Impossible d'envoyer le code, veuillez réessayer.");
    }
    QString failureGeneric() const override
    {
        return QStringLiteral("Un problème est survenu. Veuillez réessayer.");
    }

    QString startupFailedTitle() const override { return QStringLiteral("Velmora n'a pas pu démarrer"); }

    QString notificationNewMessageTitle() const override { return QStringLiteral("Nouveau message"); }

    QString loaderAccessibleName() const override { return QStringLiteral("Chargement"); }
    QString fullscreenLoaderWait() const override { return QStringLiteral("Veuillez patienter"); }
    QString tryAgainTitle() const override { return QStringLiteral("Impossible de récupérer les données"); }
    QString tryAgainHintOnline() const override { return QStringLiteral("Veuillez réessayer"); }
    // Differs from the online hint by asking the reader to check the connection first, so the two
    // are not interchangeable.
    QString tryAgainHintOffline() const override { return QStringLiteral("Vérifiez votre connexion et réessayez"); }
    QString connectivityLost() const override { return QStringLiteral("Pas de connexion Internet"); }
    QString connectivityRestored() const override { return QStringLiteral("De nouveau en ligne"); }
    QString tryAgainRetry() const override { return QStringLiteral("Réessayer"); }
    // layoutBack and wizardBack return the same word from entries of their own, so rewording one
    // of the three leaves the other two as they are.
    QString tryAgainGoBack() const override { return QStringLiteral("Retour"); }
    QString routeNotFound() const override { return QStringLiteral("Page introuvable"); }
    QString routeNotShown() const override { return QStringLiteral("Impossible d'ouvrir cette page"); }
    QString routeComingSoonTitle() const override { return QStringLiteral("Bientôt disponible"); }
    QString routeComingSoonMessage() const override
    {
        return QStringLiteral("Cette page est encore en préparation. Elle sera prête dans une prochaine version de Velmora.");
    }
    QString presenterClose() const override { return QStringLiteral("Fermer"); }
    QString presenterExitFullScreen() const override { return QStringLiteral("Quitter le plein écran"); }
    // Ends in the single character "…", while pagedListChecking and askAiThinking end in three
    // separate dots. Code that compares or searches these texts has to use the matching form.
    QString loadingDialogWait() const override { return QStringLiteral("Veuillez patienter…"); }
    QString layoutBack() const override { return QStringLiteral("Retour"); }
    // French puts a space before a question mark; the no-break one keeps the mark from starting a
    // line alone. The two \n leave an empty line between the question and the warning about lost
    // changes, so the view must show line breaks.
    QString leaveConfirmationMessage() const override { return QStringLiteral("Voulez-vous vraiment fermer\u00a0?\n\nToutes les modifications non enregistrées ou le progrès seront perdus."); }
    QString leaveConfirmationLeave() const override { return QStringLiteral("Quitter"); }
    QString leaveConfirmationStay() const override { return QStringLiteral("Rester dans l'application"); }
    QString sessionNotRemembered() const override { return QStringLiteral("Votre connexion ne peut pas être enregistrée sur cet ordinateur\u00a0: vous devrez vous reconnecter la prochaine fois."); }

    QString wizardStepCounter(int step, int total) const override
    {
        // Each arg() fills the lowest-numbered marker still left, so the order of the calls
        // matters: for step 2 of 5 the first gives "Étape 2 sur %2", the second "Étape 2 sur 5".
        // An int never adds a % sign, so the second call cannot hit the first value.
        return QStringLiteral("Étape %1 sur %2").arg(step).arg(total);
    }
    QString wizardBack() const override { return QStringLiteral("Retour"); }
    QString wizardContinue() const override { return QStringLiteral("Continuer"); }
    QString wizardPreviousStep() const override { return QStringLiteral("Étape précédente"); }
    QString processFailed() const override { return QStringLiteral("Échec du processus. Veuillez réessayer."); }

    QString pagedListAllCaughtUp() const override { return QStringLiteral("Vous êtes à jour\u00a0!"); }
    QString pagedListAllCaughtUpHint() const override
    {
        return QStringLiteral("Vous avez consulté tout le contenu disponible");
    }
    QString pagedListChecking() const override { return QStringLiteral("Recherche de mises à jour..."); }
    QString pagedListCheckingHint() const override
    {
        return QStringLiteral("Veuillez patienter pendant que nous recherchons du nouveau contenu");
    }
    QString pagedListCheckForUpdates() const override { return QStringLiteral("Vérifier les mises à jour"); }
    // The "s" for seconds directly follows the marker. arg() reads only digits after the %, so the
    // letter stays in place: 5 gives "Patientez 5s".
    QString pagedListWait(int seconds) const override { return QStringLiteral("Patientez %1s").arg(seconds); }
    QString pagedListScrollToTop() const override { return QStringLiteral("Revenir en haut"); }
    // The wording promises the newest entries, not the bottom, so it fits only a list that ends
    // with them.
    QString pagedListScrollToBottom() const override { return QStringLiteral("Revenir aux plus récents"); }
    QString pagedListPullToRefresh() const override { return QStringLiteral("Continuez vers le haut pour actualiser"); }

    QString passwordFieldShow() const override { return QStringLiteral("Afficher le mot de passe"); }
    QString passwordFieldHide() const override { return QStringLiteral("Masquer le mot de passe"); }

    QString truncateReadMore() const override { return QStringLiteral("Lire Plus"); }
    QString truncateReadLess() const override { return QStringLiteral("Lire Moins"); }
    QString richTextRenderError() const override { return QStringLiteral("Le contenu ne peut pas être affiché"); }

    QString articleCardPublished() const override { return QStringLiteral("Publié"); }
    QString articleCardJournal() const override { return QStringLiteral("Revue"); }
    QString articleCardNoJournal() const override { return QStringLiteral("N/D"); }
    QString articleCardAbstract() const override { return QStringLiteral("Résumé"); }
    QString articleCardFullArticle() const override { return QStringLiteral("Article Complet"); }
    QString articleCardTapToSelect() const override { return QStringLiteral("Appuyez pour sélectionner"); }
    QString articleCardSelected() const override { return QStringLiteral("Sélectionné"); }

    QString collapsibleSectionExpand() const override { return QStringLiteral("Afficher"); }
    QString collapsibleSectionCollapse() const override { return QStringLiteral("Masquer"); }

    QString downloadButtonDownload() const override { return QStringLiteral("Télécharger"); }
    QString downloadButtonOpenFile() const override { return QStringLiteral("Ouvrir le fichier"); }
    QString downloadButtonDownloading() const override { return QStringLiteral("Téléchargement en cours"); }
    QString downloadFailed(const QString& reason) const override
    {
        // The reason is appended with +, so a % inside it is left untouched. It is shown exactly
        // as passed, in whatever language it has; an empty one leaves the text ending after the
        // colon.
        return QStringLiteral("Échec du téléchargement\u00a0: ") + reason;
    }
    QString documentPreviewClose() const override { return QStringLiteral("Fermer"); }
    QString shareTitle() const override { return QStringLiteral("Partager"); }
    QString shareSaveCopy() const override { return QStringLiteral("Enregistrer une copie…"); }
    QString shareShowInFolder() const override { return QStringLiteral("Afficher dans le dossier"); }
    QString shareCopy() const override { return QStringLiteral("Copier"); }
    QString shareCopied() const override { return QStringLiteral("Copié dans le presse-papiers"); }

    // The consent sentence.
    QString termsLead() const override { return QStringLiteral("En utilisant cette application, vous acceptez les "); }
    QString termsOfService() const override { return QStringLiteral("Conditions d'Utilisation"); }
    // The spaces at both ends separate this piece from the two document names, which carry none
    // themselves. Trimming it, or the end of termsLead, would run words together once the five
    // pieces are placed one after the other.
    QString termsMiddle() const override { return QStringLiteral(" de Velmora et vous reconnaissez avoir lu notre "); }
    QString termsPrivacyPolicy() const override { return QStringLiteral("Politique de Confidentialité"); }
    // The full stop is an entry of its own, since termsPrivacyPolicy holds only the document's
    // name and the sentence still needs its end.
    QString termsEnd() const override { return QStringLiteral("."); }

    // Side navigation: the desktop rail and the drawer.
    QString sidenavOvik() const override { return QStringLiteral("Ovik"); }
    QString sidenavMyProject() const override { return QStringLiteral("Mon Projet"); }
    QString sidenavServices() const override { return QStringLiteral("Services"); }
    QString sidenavLibrary() const override { return QStringLiteral("Bibliothèque"); }
    QString sidenavScholarships() const override { return QStringLiteral("Bourses d'études"); }
    QString sidenavMessages() const override { return QStringLiteral("Messages"); }
    QString sidenavMyOrders() const override { return QStringLiteral("Mes Commandes"); }
    QString sidenavTransactions() const override { return QStringLiteral("Transactions"); }
    QString sidenavDownloads() const override { return QStringLiteral("Téléchargements"); }
    QString sidenavSettings() const override { return QStringLiteral("Paramètres"); }
    QString sidenavSignOut() const override { return QStringLiteral("Se déconnecter"); }
    QString sidenavQuickLinks() const override { return QStringLiteral("Liens Rapides"); }
    QString sidenavResources() const override { return QStringLiteral("Ressources"); }
    QString sidenavAnnouncements() const override { return QStringLiteral("Annonces"); }
    QString researcherTypeUnknown() const override { return QStringLiteral("Inconnu"); }
    QString researcherTypeStudent() const override { return QStringLiteral("Étudiant"); }
    QString researcherTypeAcademicProfessional() const override { return QStringLiteral("Professionnel Académique"); }
    QString researcherTypeOther() const override { return QStringLiteral("Autre"); }

    // Notification bell and the notification permission sheets.
    QString notificationBellLabel() const override { return QStringLiteral("Notifications"); }
    // The "(e)" endings address men and women alike; a rewording should keep both forms.
    QString notificationPermissionTitle() const override { return QStringLiteral("Restez informé(e) et connecté(e)"); }
    QString notificationPermissionMessage() const override
    {
        return QStringLiteral("Recevez des mises à jour sur les opportunités de recherche, les échéances et les annonces importantes.");
    }
    QString notificationPermissionNotNow() const override { return QStringLiteral("Pas maintenant"); }
    QString notificationPermissionAllow() const override { return QStringLiteral("Autoriser les notifications"); }
    QString notificationPermissionOpenSettings() const override { return QStringLiteral("Ouvrir les paramètres"); }

    // Assistant prompt and account shortcuts.
    QString askAiButton() const override { return QStringLiteral("Demander à Ovik"); }
    QString askAiResponseTitle() const override { return QStringLiteral("Réponse de Ovik"); }
    QString askAiError() const override { return QStringLiteral("Un problème est survenu"); }
    QString askAiThinking() const override { return QStringLiteral("Réflexion en cours..."); }
    QString askAiClose() const override { return QStringLiteral("Fermer"); }
    QString contactSupportLiveChat() const override { return QStringLiteral("Support par Chat en Direct"); }
    QString contactSupportLiveChatSubtitle() const override
    {
        return QStringLiteral("Obtenez une aide instantanée de notre équipe");
    }
    // The apostrophe here is the typographic ’, while the other texts use the straight one, so a
    // search for this label must use the same character.
    QString buyPointSubscribeNow() const override { return QStringLiteral("S’abonner maintenant"); }

    // Phone field.
    QString phoneFieldInvalidNumber() const override { return QStringLiteral("Numéro de mobile invalide"); }
    QString phoneFieldSearchCountry() const override { return QStringLiteral("Rechercher un pays"); }
    QString phoneFieldChooseCountry(const QString& country) const override
    {
        // The country name fills %1 in a single pass: "France" gives "Pays : France. En choisir un
        // autre", with a no-break space before the colon.
        return QStringLiteral("Pays\u00a0: %1. En choisir un autre").arg(country);
    }
    QString phoneFieldNoCountry() const override { return QStringLiteral("Aucun pays ne correspond"); }
};

// A text added to CoreTexts as a pure virtual and not overridden here leaves this class abstract,
// and the build stops with this message instead of a longer error from make_unique below. An entry
// with a default body in the base would not be noticed.
static_assert(!std::is_abstract_v<CoreTextsFr>, "the French table misses an entry of CoreTexts");

} // namespace

// The one way to reach the class from outside. Each call builds a new table that the caller owns
// and can only read. It is destroyed through a CoreTexts pointer, so that base needs a virtual
// destructor.
std::unique_ptr<const CoreTexts> frenchCoreTexts()
{
    return std::make_unique<CoreTextsFr>();
}

} // namespace velmora
