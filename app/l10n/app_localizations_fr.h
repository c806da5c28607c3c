/*
 * Supplies the French wording for the text interface declared in AppLocalizations, one override
 * per entry, so callers can work through the base type and never name this class. Most entries
 * return a fixed literal; the rest fill numbers or ready-made strings into a pattern. Entries that
 * count something pass the number and both word forms to plural, and the timeline durations are
 * assembled from three private helpers at the end of the class. The class adds no fields, so its
 * entries can be called in any order and none affects another. A compile-time check after the
 * class stops the build when an entry of the base has no French counterpart.
 */
#pragma once

// The French texts: the one source of every French text of the application. A few texts stay in
// English on purpose (the form validators, "Yesterday").

#include "l10n/app_localizations.h"

#include <type_traits>

namespace velmora {

// The accented letters, bullets and emoji stand directly in the source, so the file has to be
// saved and compiled as UTF-8; QStringLiteral turns them into UTF-16 data at compile time. The
// override on the entries makes the compiler reject a name or parameter list that no longer
// matches the base, so a renamed entry cannot linger here unnoticed. Being final, the class cannot
// be extended for a regional variant; such a variant needs its own table.
class AppLocalizationsFr final : public AppLocalizations {
public:
    // The language code is handed to the base at construction and no copy is kept here. It is the
    // one thing the constructor sets, so a new object is ready for use at once.
    AppLocalizationsFr() : AppLocalizations(QStringLiteral("fr")) {}

    QString validatorEmailInvalid() const override { return QStringLiteral("Please enter a valid email address"); }
    QString validatorPasswordTooShort() const override
    {
        // The limit is part of the sentence, unlike in validatorMinLength, which receives it. If
        // the password rule changes, this number must be edited by hand or the message will
        // contradict the check.
        return QStringLiteral("Password must be at least 6 characters long");
    }
    QString validatorMinLength(int minimum) const override
    {
        // arg replaces the marker with the plain decimal number: minimum 3 gives "The field must
        // have 3 or more characters". The value is printed as received, without a range check, and
        // the word "characters" does not vary with it.
        return QStringLiteral("The field must have %1 or more characters").arg(minimum);
    }
    QString validatorMaxLength(int maximum) const override
    {
        return QStringLiteral("The field must have not more than %1 characters").arg(maximum);
    }
    QString validatorPasswordsMustMatch() const override
    {
        return QStringLiteral("The Password and Confirm Password must match");
    }

    // downloadsYesterday is a separate entry that returns "Hier". Changing one of the two leaves
    // the other as it is, so a screen must call the one whose wording it wants.
    QString dateYesterday() const override { return QStringLiteral("Yesterday"); }

    // The size entries take the amount as finished text: dividing, rounding and the decimal
    // separator are the caller's work. The unit brings its own leading space, so an amount of "12"
    // gives "12 bytes" and an amount that already ends in a space would show two. Choosing the
    // entry that fits the magnitude is also up to the caller.
    QString sizeInBytes(const QString& amount) const override { return amount + QStringLiteral(" bytes"); }
    QString sizeInKilobytes(const QString& amount) const override { return amount + QStringLiteral(" KB"); }
    QString sizeInMegabytes(const QString& amount) const override { return amount + QStringLiteral(" MB"); }
    QString sizeInGigabytes(const QString& amount) const override { return amount + QStringLiteral(" GB"); }

    QString academicLevelUndergraduate() const override { return QStringLiteral("Premier cycle"); }
    // Levels with a slash put two qualifications into one label. The entry takes no argument, so a
    // caller cannot ask for one half; showing them apart would need new entries in the base and in
    // this table.
    QString academicLevelMasters() const override { return QStringLiteral("Maîtrise/MD"); }
    QString academicLevelPhd() const override { return QStringLiteral("Résidence/Doctorat"); }
    QString academicLevelProfessional() const override { return QStringLiteral("Professionnel"); }

    // Languages are named in French, not each in its own tongue: English appears as "Anglais". A
    // language picker that reads its names from this table therefore changes its labels when the
    // table is swapped, so the label is no stable key for a stored choice.
    QString languageEnglish() const override { return QStringLiteral("Anglais"); }
    QString languageFrench() const override { return QStringLiteral("Français"); }

    // The failure texts take no arguments, so a status code or server message cannot reach the
    // user through them; such detail has to be logged before the failure is turned into one of
    // these sentences. downloadFailed works differently and carries a reason.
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
    // One sentence covers both a wrong code and an expired one. A caller that can tell the two
    // apart still has a single text to show, and must not depend on the wording to learn which
    // case occurred.
    QString failureCodeRefused() const override { return QStringLiteral("Le code est invalide ou a expiré."); }
    QString failureCodeNotSent() const override
    {
        return QStringLiteral("Impossible d'envoyer le code, veuillez réessayer.");
    }
    QString failureGeneric() const override
    {
        return QStringLiteral("Un problème est survenu. Veuillez réessayer.");
    }

    // The product name is spelled out inside this sentence, as it is in several others further
    // down, and is not taken from landingProductName. Renaming the product therefore means editing
    // those texts one by one.
    QString startupFailedTitle() const override { return QStringLiteral("Velmora n'a pas pu démarrer"); }

    QString notificationNewMessageTitle() const override { return QStringLiteral("Nouveau message"); }

    QString loaderAccessibleName() const override { return QStringLiteral("Chargement"); }
    QString fullscreenLoaderWait() const override { return QStringLiteral("Veuillez patienter"); }
    QString tryAgainTitle() const override { return QStringLiteral("Impossible de récupérer les données"); }
    // The online and offline hints differ in what they ask: this one asks just for another try,
    // the offline one asks the user to check the connection first. Picking the right one needs the
    // connection state, which this class does not know.
    QString tryAgainHintOnline() const override { return QStringLiteral("Veuillez réessayer"); }
    QString tryAgainHintOffline() const override { return QStringLiteral("Vérifiez votre connexion et réessayez"); }
    QString tryAgainRetry() const override { return QStringLiteral("Réessayer"); }
    QString tryAgainGoBack() const override { return QStringLiteral("Go back"); }
    QString routeNotFound() const override { return QStringLiteral("Page introuvable"); }
    QString routeNotShown() const override { return QStringLiteral("Impossible d'ouvrir cette page"); }
    QString routeComingSoonTitle() const override { return QStringLiteral("Bientôt disponible"); }
    QString routeComingSoonMessage() const override
    {
        return QStringLiteral("Cette page est encore en préparation. Elle sera prête dans une prochaine version de Velmora.");
    }
    QString presenterClose() const override { return QStringLiteral("Fermer"); }
    QString presenterExitFullScreen() const override { return QStringLiteral("Quitter le plein écran"); }
    QString loadingDialogWait() const override { return QStringLiteral("Please wait..."); }
    QString layoutBack() const override { return QStringLiteral("Retour"); }
    // The two line breaks leave an empty line between the question and the warning about lost
    // changes. The view that shows the text has to honour line breaks, or question and warning run
    // together.
    QString leaveConfirmationMessage() const override { return QStringLiteral("Voulez-vous vraiment fermer?\n\nToutes les modifications non enregistrées ou le progrès seront perdus."); }
    QString leaveConfirmationLeave() const override { return QStringLiteral("Quitter"); }
    QString leaveConfirmationStay() const override { return QStringLiteral("Rester dans l'application"); }
    // The escape is a no-break space. French sets a space before a colon, and an ordinary one
    // would let a narrow window wrap the line so that the colon starts the next one. Writing it as
    // an escape keeps it visible in the editor, where it would otherwise look like a normal space.
    // The escape takes exactly four hex digits, so the colon after it is ordinary text.
    QString sessionNotRemembered() const override { return QStringLiteral("Votre connexion ne peut pas être enregistrée sur cet ordinateur\u00a0: vous devrez vous reconnecter la prochaine fois."); }

    QString wizardStepCounter(int step, int total) const override
    {
        // Each arg call fills the lowest-numbered marker still left, so the first takes step and
        // the second takes total: 2 and 5 give "Step 2 of 5". Chaining works here because a number
        // can never bring in a new marker. The step is printed as received, so a zero-based index
        // must be raised by one before the call.
        return QStringLiteral("Step %1 of %2").arg(step).arg(total);
    }
    QString wizardBack() const override { return QStringLiteral("Retour"); }
    QString wizardContinue() const override { return QStringLiteral("Continuer"); }
    QString wizardPreviousStep() const override { return QStringLiteral("Étape précédente"); }
    QString processFailed() const override { return QStringLiteral("Échec du processus. Veuillez réessayer."); }

    QString pagedListAllCaughtUp() const override { return QStringLiteral("Vous êtes à jour !"); }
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
    // The unit follows the number without a space: 30 gives "Patientez 30s". Qt reads up to two
    // digits after the percent sign, so the letter ends the marker; a digit placed there would be
    // taken as part of the marker number.
    QString pagedListWait(int seconds) const override { return QStringLiteral("Patientez %1s").arg(seconds); }
    QString pagedListScrollToTop() const override { return QStringLiteral("Revenir en haut"); }
    QString pagedListScrollToBottom() const override { return QStringLiteral("Revenir aux plus récents"); }
    QString pagedListPullToRefresh() const override { return QStringLiteral("Continuez vers le haut pour actualiser"); }

    // This label and the next name the action a press performs, not the present state: "Afficher"
    // belongs to a hidden password and "Masquer" to a visible one. Swapping them would tell the
    // user the opposite of what the button does. The collapsible section labels use the same two
    // verbs.
    QString passwordFieldShow() const override { return QStringLiteral("Afficher le mot de passe"); }
    QString passwordFieldHide() const override { return QStringLiteral("Masquer le mot de passe"); }

    QString truncateReadMore() const override { return QStringLiteral("Lire Plus"); }
    QString truncateReadLess() const override { return QStringLiteral("Lire Moins"); }
    QString richTextRenderError() const override { return QStringLiteral("Error rendering content"); }

    QString articleCardPublished() const override { return QStringLiteral("Publié"); }
    QString articleCardJournal() const override { return QStringLiteral("Journal"); }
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
        // The reason is appended unchanged, in whatever language and punctuation it arrives, and
        // may contain percent signs since no pattern is involved. An empty reason leaves a text
        // that ends in a colon and a space, so callers without one are better served by a fixed
        // failure text.
        return QStringLiteral("Échec du téléchargement: ") + reason;
    }
    QString documentPreviewClose() const override { return QStringLiteral("Fermer"); }

    // There is one entry for each mix of units, and the caller picks it from the units it wants to
    // show. No entry drops a zero: asking for months and days with 0 days still prints a "0" part.
    // Nor is anything carried over, so 10 days stay 10 days and do not become a week and three
    // days.
    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        // Both parts go into a single arg call, which fills the markers in one pass and does not
        // search the inserted text for further markers. With the plural forms chosen by plural, 2
        // weeks and 3 days read "2 semaines et 3 jours".
        return QStringLiteral("%1 et %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), weeksPart(weeks));
    }
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        // French puts a comma between the first two parts and "et" before the last, which is why
        // this case cannot be built by nesting one of the two-part entries. For 1 month, 2 weeks
        // and 3 days the parts join to "1 mois, 2 semaines et 3 jours", again with the plural
        // forms coming from plural.
        return QStringLiteral("%1, %2 et %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

    // Landing, sign-in, sign-up, sign-out and account switch.
    QString landingProductName() const override { return QStringLiteral("Velmora"); }
    QString landingSloganLead() const override { return QStringLiteral("Imaginez :"); }
    // The trailing space belongs to the text: an ending from landingSloganEndings is meant to
    // follow directly, as in "Une application qui guide vos recherches." Trimming it would glue
    // the two words together at the join.
    QString landingSloganStart() const override { return QStringLiteral("Une application qui "); }
    QStringList landingSloganEndings() const override
    {
        // The endings start in lower case and close with a full stop because each completes
        // landingSloganStart; a new one must begin with a verb that fits after "qui". The list is
        // built afresh on each call and returned by value, so a view that cycles through it should
        // keep its own copy. Callers should take the length from the list and not assume a number,
        // since another language may offer more or fewer.
        return {QStringLiteral("trouve des articles rapidement."),
                QStringLiteral("guide vos recherches."),
                QStringLiteral("donne des réponses instantanées."),
                QStringLiteral("génère des idées avec l’IA."),
                QStringLiteral("planifie et suit vos projets."),
                QStringLiteral("développe vos compétences en recherche."),
                QStringLiteral("trouve des bourses adaptées."),
                QStringLiteral("vous met en relation avec des professionnels.")};
    }
    QString landingLanguageUnknown() const override { return QStringLiteral("Unknown"); }
    QString landingLanguageMenu() const override { return QStringLiteral("Choisir la langue"); }
    // The bare lower-case "ou" is repeated in signUpInUseDivider and verifyEmailOr. They are
    // separate entries, so the wording at one place can change without touching the others, and a
    // change meant for them all has to be made three times.
    QString landingDivider() const override { return QStringLiteral("ou"); }
    QString landingContinueWithEmail() const override { return QStringLiteral("Continuer avec l'e-mail"); }
    QString authEmailLabel() const override { return QStringLiteral("E-mail"); }
    QString authEmailHint() const override { return QStringLiteral("vous@exemple.fr"); }
    QString authPasswordLabel() const override { return QStringLiteral("Mot de passe"); }
    QString signInTitle() const override { return QStringLiteral("Connexion"); }
    QString signInHeading() const override { return QStringLiteral("Heureux de vous revoir"); }
    QString signInLine() const override
    {
        return QStringLiteral("Entrez votre e-mail et votre mot de passe pour continuer.");
    }
    QString signInForgotPassword() const override { return QStringLiteral("Mot de passe oublié ?"); }
    QString signInButton() const override { return QStringLiteral("Se connecter"); }
    // The trailing space separates the question from the link text that can follow it on the same
    // line, such as signInCreateAccount. A view that stacks the two instead will carry an
    // invisible space, which shifts centred text slightly.
    QString signInNoAccount() const override { return QStringLiteral("Vous n'avez pas de compte ? "); }
    QString signInCreateAccount() const override { return QStringLiteral("Créer un compte"); }
    QString signUpTitle() const override { return QStringLiteral("Créer un compte"); }
    QString signUpHeading() const override { return QStringLiteral("Créons votre compte Velmora"); }
    QString signUpLine() const override
    {
        return QStringLiteral("Saisissez votre e-mail et un mot de passe robuste pour commencer.");
    }
    QString signUpButton() const override { return QStringLiteral("Créer un compte"); }
    QString signUpHaveAccount() const override { return QStringLiteral("Vous avez déjà un compte ?"); }
    QString signUpSignIn() const override { return QStringLiteral("Se connecter"); }
    QString signUpUnexpectedFailure() const override
    {
        return QStringLiteral("An unexpected error occurred. Please try again.");
    }
    QString signUpDialogTitle() const override { return QStringLiteral("Confirmez votre e-mail"); }
    QString signUpDialogLine() const override
    {
        return QStringLiteral("Nous vous enverrons un code de vérification pour commencer");
    }
    QString signUpDialogChangeEmail() const override { return QStringLiteral("Modifier l'e-mail"); }
    QString signUpInUseTitle() const override { return QStringLiteral("Oups ! E-mail déjà utilisé."); }
    QString signUpInUseText() const override
    {
        return QStringLiteral("L'e-mail saisi est déjà associé à un compte. Vous pouvez :");
    }
    QString signUpInUseDivider() const override { return QStringLiteral("ou"); }
    QString signUpInUseRetry() const override { return QStringLiteral("Essayer un autre e-mail"); }
    QString googleButtonLabel() const override { return QStringLiteral("Continuer avec Google"); }
    QString rememberPasswordLine() const override
    {
        return QStringLiteral("Vous vous souvenez de votre mot de passe ?");
    }
    QString rememberPasswordBackToSignIn() const override { return QStringLiteral("Retour à la connexion"); }
    // The consent sentence is cut into five pieces so that the two document names can be links.
    // They have to be joined in the order lead, service terms, middle, privacy policy, end. The
    // spaces sit in the lead and on both sides of the middle piece, and the names carry none, so
    // joining must add no space and trim none.
    QString termsLead() const override { return QStringLiteral("En utilisant cette application, vous acceptez les "); }
    QString termsOfService() const override { return QStringLiteral("Conditions d'Utilisation"); }
    QString termsMiddle() const override { return QStringLiteral(" de Velmora et vous reconnaissez avoir lu notre "); }
    QString termsPrivacyPolicy() const override { return QStringLiteral("Politique de Confidentialité"); }
    // The closing full stop is a piece of its own so that it stays outside the privacy policy
    // link.
    QString termsEnd() const override { return QStringLiteral("."); }
    QString signOutMessage() const override { return QStringLiteral("Déconnexion sécurisée en cours..."); }
    QString changeAccountLine() const override { return QStringLiteral("Switch to a different account?"); }
    QString changeAccountLink() const override { return QStringLiteral("Switch account"); }
    QString changeAccountDialogTitle() const override { return QStringLiteral("Retour à la connexion"); }
    QString changeAccountDialogText() const override
    {
        return QStringLiteral("Vous êtes sur le point de vous déconnecter et de vous connecter avec un autre compte. Les modifications non enregistrées seront perdues. Voulez-vous continuer ?");
    }
    QString changeAccountConfirm() const override { return QStringLiteral("Se reconnecter"); }
    QString changeAccountStay() const override { return QStringLiteral("Rester ici"); }
    // Settings tab (SettingsPage, its language and theme sheets).
    QString settingsTitle() const override { return QStringLiteral("Paramètres"); }
    QString settingsAccountSection() const override { return QStringLiteral("Paramètres du compte"); }
    QString settingsEditProfile() const override { return QStringLiteral("Modifier le profil"); }
    QString settingsEditProfileSubtitle() const override
    {
        return QStringLiteral("Mettre à jour vos informations et préférences");
    }
    QString settingsChangePassword() const override { return QStringLiteral("Changer le mot de passe"); }
    QString settingsChangePasswordSubtitle() const override
    {
        return QStringLiteral("Mettez à jour votre mot de passe pour plus de sécurité");
    }
    QString settingsDashboardSection() const override { return QStringLiteral("Tableau de bord"); }
    QString settingsUsageCredits() const override { return QStringLiteral("Utilisation et crédits"); }
    QString settingsUsageCreditsSubtitle() const override
    {
        return QStringLiteral("Consultez vos points, votre utilisation et votre historique de transactions");
    }
    QString settingsLanguage() const override { return QStringLiteral("Langue"); }
    QString settingsLooksSection() const override { return QStringLiteral("Apparence"); }
    QString settingsDarkMode() const override { return QStringLiteral("Mode sombre"); }
    // The three theme texts are answers to "Mode sombre", not to the word theme: "Activé" means
    // dark, "Désactivé" means light, and this one leaves the choice to the system. Shown under
    // another heading, on and off would lose their meaning.
    QString settingsThemeSystem() const override { return QStringLiteral("Valeur par défaut du système"); }
    QString settingsThemeOff() const override { return QStringLiteral("Désactivé"); }
    QString settingsThemeOn() const override { return QStringLiteral("Activé"); }
    QString settingsSupportSection() const override { return QStringLiteral("Support"); }
    QString settingsHelpCenter() const override { return QStringLiteral("Centre d'aide"); }
    QString settingsHelpCenterSubtitle() const override
    {
        return QStringLiteral("Obtenez de l'aide et trouvez des réponses à vos questions");
    }
    QString settingsAboutSection() const override { return QStringLiteral("À propos de Velmora"); }
    QString settingsPrivacyPolicy() const override { return QStringLiteral("Politique de confidentialité"); }
    QString settingsPrivacyPolicySubtitle() const override
    {
        return QStringLiteral("Lisez comment nous traitons vos données");
    }
    QString settingsTermsOfService() const override { return QStringLiteral("Conditions d'utilisation"); }
    QString settingsTermsOfServiceSubtitle() const override
    {
        return QStringLiteral("Consultez nos termes et conditions");
    }
    QString settingsSignOut() const override { return QStringLiteral("Se déconnecter"); }
    QString settingsSignOutSubtitle() const override { return QStringLiteral("Déconnectez-vous de votre compte"); }
    QString settingsSelectLanguage() const override { return QStringLiteral("Sélectionnez la langue"); }

    // Change password page (ChangePasswordPage).
    QString changePasswordTitle() const override { return QStringLiteral("Changer le mot de passe"); }
    QString changePasswordSave() const override { return QStringLiteral("Enregistrer"); }
    QString changePasswordOld() const override { return QStringLiteral("Ancien mot de passe"); }
    QString changePasswordNew() const override { return QStringLiteral("Nouveau mot de passe"); }
    QString changePasswordConfirm() const override { return QStringLiteral("Confirmer le mot de passe"); }
    QString changePasswordSuccess() const override { return QStringLiteral("Mot de passe changé avec succès"); }
    // Home tab: the tab shell and the home page.
    QString homeNavOvik() const override { return QStringLiteral("Ovik"); }
    // The navigation labels, page titles and side navigation labels are separate entries even
    // where the words agree, so renaming a section means going through the three groups. They can
    // also differ: the scholarship section is "Bourse" here, "Bourses" as a page title and
    // "Bourses d'études" in the side navigation.
    QString homeNavProject() const override { return QStringLiteral("Projet"); }
    QString homeNavServices() const override { return QStringLiteral("Services"); }
    QString homeNavLibrary() const override { return QStringLiteral("Bibliothèque"); }
    QString homeNavScholar() const override { return QStringLiteral("Bourse"); }
    QString homeTitleHome() const override { return QStringLiteral("Velmora"); }
    QString homeTitleProjects() const override { return QStringLiteral("Mon Projet"); }
    QString homeTitleServices() const override { return QStringLiteral("Services"); }
    QString homeTitleLibrary() const override { return QStringLiteral("Bibliothèque"); }
    QString homeTitleScholarships() const override { return QStringLiteral("Bourses"); }
    QString homeMessages() const override { return QStringLiteral("Messages"); }
    // The greeting is a bare word without comma, space or name. Whatever is placed after it must
    // bring its own separator, in contrast to landingSloganStart, which ends in a space.
    QString homeGreeting() const override { return QStringLiteral("Salut"); }
    QString homeResearcher() const override { return QStringLiteral("Chercheur"); }
    QString homeHowCanWeHelp() const override
    {
        return QStringLiteral("Comment pouvons-nous vous aider aujourd'hui ?");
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
    // Unknown and other are different answers: "Inconnu" says that the type is not known, while
    // "Autre" is a known type outside the listed ones. Mapping one to the other would misstate the
    // profile.
    QString researcherTypeUnknown() const override { return QStringLiteral("Inconnu"); }
    QString researcherTypeStudent() const override { return QStringLiteral("Étudiant"); }
    QString researcherTypeAcademicProfessional() const override { return QStringLiteral("Professionnel Académique"); }
    QString researcherTypeOther() const override { return QStringLiteral("Autre"); }

    // Notification bell and the notification permission sheets.
    QString notificationBellLabel() const override { return QStringLiteral("Notifications"); }
    // The "(e)" covers the masculine and feminine forms, because the entry receives nothing about
    // the reader's gender. The same spelling recurs in the verification and profile texts that
    // address the user directly.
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
    QString buyPointSubscribeNow() const override { return QStringLiteral("S’abonner maintenant"); }
    // Forgot-password, new-password and e-mail verification pages.
    QString forgotPasswordTitle() const override { return QStringLiteral("Mot de passe oublié"); }
    QString forgotPasswordLine() const override
    {
        // The password reset texts promise a link, while the e-mail verification texts further
        // down speak of a code to type in. If either flow changes what it sends, its sentences
        // have to change with it.
        return QStringLiteral("Entrez votre e-mail pour recevoir un lien de réinitialisation.");
    }
    QString forgotPasswordEmailInvalid() const override
    {
        // This page has its own sentence for a bad address and does not reuse
        // validatorEmailInvalid. A form that calls the validator entry shows that entry's wording,
        // so the choice of call decides which of the two the user sees.
        return QStringLiteral("Veuillez saisir une adresse e-mail valide.");
    }
    QString forgotPasswordSend() const override { return QStringLiteral("Envoyer le lien de réinitialisation"); }
    QString accountNotFoundTitle() const override { return QStringLiteral("Aucun compte trouvé pour cet e-mail."); }
    QString accountNotFoundLine() const override
    {
        return QStringLiteral("Nous n'avons pas trouvé de compte associé à cet e-mail.");
    }
    QString accountNotFoundSuggestionsHead() const override { return QStringLiteral("Suggestions :"); }
    QString accountNotFoundSuggestions() const override
    {
        // The compiler joins the three adjacent literals into one, so this is a single string with
        // bullets and line breaks inside, not a list like landingSloganEndings. The first two
        // lines end in a line break and the last does not, which avoids an empty line at the
        // bottom. A suggestion added at the end needs a break on the line before it.
        return QStringLiteral("• Vérifiez les fautes de frappe dans votre e-mail\n"
                              "• Essayez une autre adresse e-mail\n"
                              "• Inscrivez-vous si vous êtes nouveau sur Velmora");
    }
    QString accountNotFoundTryAgain() const override { return QStringLiteral("Réessayer"); }
    QString accountNotFoundCreateAccount() const override { return QStringLiteral("Créer un nouveau compte"); }
    QString resetPasswordAppBarTitle() const override { return QStringLiteral("Modifier le mot de passe"); }
    QString resetPasswordHeading() const override { return QStringLiteral("Réinitialiser votre mot de passe"); }
    QString resetPasswordLine() const override
    {
        return QStringLiteral("Saisissez votre nouveau mot de passe ci-dessous. Assurez-vous qu'il soit fort et sécurisé.");
    }
    QString resetPasswordNewLabel() const override { return QStringLiteral("Nouveau mot de passe"); }
    QString resetPasswordConfirmLabel() const override { return QStringLiteral("Confirmer le nouveau mot de passe"); }
    QString resetPasswordSubmit() const override { return QStringLiteral("Valider"); }
    QString resetPasswordSuccessTitle() const override
    {
        return QStringLiteral("Mot de passe réinitialisé avec succès !");
    }
    QString resetPasswordSuccessLine() const override
    {
        return QStringLiteral("Vous pouvez maintenant accéder à votre compte.");
    }
    QString resetPasswordSuccessLogin() const override { return QStringLiteral("Se connecter"); }
    QString verifyEmailTitle() const override { return QStringLiteral("Vérification"); }
    QString verifyEmailHeading() const override { return QStringLiteral("Vérifiez votre e-mail"); }
    QString verifyEmailSentBefore() const override
    {
        // This text ends with an opening bracket and verifyEmailSentAfter begins with the closing
        // one, so the address goes between them with no added spaces. Used alone, either half
        // shows an unmatched bracket. The code length is fixed in the wording, while
        // verifyEmailDigit receives its count as an argument, so a different length needs an edit
        // here.
        return QStringLiteral("Nous avons envoyé un code à 6 chiffres à votre e-mail (");
    }
    QString verifyEmailSentAfter() const override
    {
        return QStringLiteral("). Veuillez le saisir ci-dessous pour vérifier votre compte.");
    }
    QString verifyEmailDigit(int position, int count) const override
    {
        // Position comes first and count second: 1 and 6 give "Chiffre 1 sur 6". The position is
        // printed unchanged, so the caller has to count from one; a raw index would announce the
        // first box as digit 0.
        return QStringLiteral("Chiffre %1 sur %2").arg(position).arg(count);
    }
    QString verifyEmailSubmit() const override { return QStringLiteral("Valider"); }
    QString verifyEmailNoCode() const override { return QStringLiteral("Vous n'avez pas reçu votre code ?"); }
    QString verifyEmailCheckSpam() const override { return QStringLiteral("Essayez de vérifier votre dossier spam"); }
    QString verifyEmailOr() const override { return QStringLiteral("ou"); }
    QString verifyEmailResendAttemptsLeft(int left) const override
    {
        // The number is turned into text first because the form of arg that fills several markers
        // in one call takes strings. Number and noun go in as a pair: with 3 left, and plural
        // choosing the second form, the bracket reads "(il reste 3 tentatives)". The verb "reste"
        // is impersonal in French and stays the same for one or many.
        return QStringLiteral("Renvoyer le code (il reste %1 %2)")
            .arg(QString::number(left), plural(left, QStringLiteral("tentative"), QStringLiteral("tentatives")));
    }
    QString verifyEmailResendIn(int seconds) const override
    {
        // The remaining time is shown in seconds however long it is: 90 gives "90s" and is not
        // split into minutes. The text describes a single moment, so a countdown has to request it
        // again at each tick.
        return QStringLiteral("Renvoyer le code dans %1s").arg(seconds);
    }
    QString verifyEmailTooManyAttempts() const override
    {
        return QStringLiteral("Trop de tentatives. Réessayez plus tard.");
    }
    QString verifyEmailNotYourAddress() const override { return QStringLiteral("Ce n'est pas votre adresse e-mail ?"); }
    QString verifyEmailCodeSent() const override
    {
        return QStringLiteral("Un nouveau code a été envoyé à votre e-mail");
    }
    QString verifyEmailSuccessTitle() const override { return QStringLiteral("Succès ! Vous êtes connecté(e) !"); }
    QString verifyEmailSuccessLine() const override { return QStringLiteral("Configurons votre compte."); }
    QString verifyEmailContinue() const override { return QStringLiteral("Continuer"); }
    QString verifyEmailLimitTitle() const override { return QStringLiteral("Nombre maximal de tentatives atteint"); }
    QString verifyEmailLimitText() const override
    {
        // The sentence does not say what the maximum is, so the limit can change without an edit
        // here. It offers waiting or contacting support and no further sending, so it fits when no
        // attempt is left.
        return QStringLiteral("Vous avez dépassé le nombre maximal de tentatives d'envoi du code. Veuillez contacter le support ou réessayer plus tard.");
    }
    QString verifyEmailLimitOk() const override { return QStringLiteral("OK"); }

    // Profile completion wizard and its academic background step.
    QString profileWizardTitle() const override { return QStringLiteral("Personnalisez Velmora"); }
    QString profileWizardSubtitle() const override { return QStringLiteral("Apprenons à mieux vous connaître"); }
    QString profileNameHeading() const override { return QStringLiteral("Comment devrions-nous vous appeler ?"); }
    QString profileNameLine() const override
    {
        return QStringLiteral("Indiquez votre nom complet tel que vous souhaitez qu'il apparaisse sur votre profil.");
    }
    QString profileFullNameLabel() const override { return QStringLiteral("Entrez votre nom complet"); }
    QString profilePreferredNameLabel() const override { return QStringLiteral("Entrez votre nom préféré"); }
    QString profilePathHeading() const override { return QStringLiteral("Quel type de chercheur êtes-vous ?"); }
    QString profilePathLine() const override
    {
        return QStringLiteral("Choisissez votre voie de recherche pour personnaliser votre expérience et accéder à un contenu pertinent.");
    }
    QString profilePathStudentTitle() const override { return QStringLiteral("Je suis étudiant(e)"); }
    QString profilePathStudentDescription() const override
    {
        return QStringLiteral("Licence, Master, Doctorat/PhD, etc.");
    }
    QString profilePathProfessionalTitle() const override
    {
        return QStringLiteral("Je suis universitaire/professionnel(le)");
    }
    QString profilePathProfessionalDescription() const override
    {
        return QStringLiteral("Enseignant-chercheur, professionnel de santé, etc.");
    }
    // The emoji lies outside the 16-bit range, so it takes two units of a QString. Code that
    // shortens or animates the text by index can split it and show a broken character; size()
    // likewise counts one more than the eye sees. The same holds for profileFinishSuccessTitle.
    QString profileFinishTitle() const override { return QStringLiteral("🎉 Presque prêt !"); }
    QString profileFinishSubtitle() const override
    {
        return QStringLiteral("Nous préparons votre expérience de recherche personnalisée...");
    }
    QString profileFinishSuccessTitle() const override
    {
        return QStringLiteral("🎯 Bienvenue à bord ! Découvrez, apprenez et excellez dans la recherche !");
    }
    QString profileStartUsing() const override { return QStringLiteral("Commencer avec Velmora"); }
    QString profileAllowNotifications() const override { return QStringLiteral("Autoriser les notifications"); }
    QString profileNotNow() const override { return QStringLiteral("Pas maintenant"); }
    QString profileSave() const override { return QStringLiteral("Enregistrer"); }
    // editProfileSaved returns the same sentence from an entry of its own. Edit both if the
    // confirmation should read alike in the wizard and on the edit page.
    QString profileUpdated() const override { return QStringLiteral("Profil mis à jour avec succès"); }
    QString profileNotificationsFailed() const override
    {
        return QStringLiteral("Impossible d'activer les notifications. Veuillez réessayer.");
    }
    QString academicHeadingStudent() const override { return QStringLiteral("Quel est votre parcours académique ?"); }
    QString academicLineStudent() const override
    {
        return QStringLiteral("Sélectionnez votre établissement et votre programme pour personnaliser votre expérience");
    }
    QString academicHeadingProfessional() const override { return QStringLiteral("Où êtes-vous situé(e) ?"); }
    QString academicLineProfessional() const override
    {
        return QStringLiteral("Aidez-nous à personnaliser votre expérience en sélectionnant votre pays");
    }
    QString academicProfessionalNotice() const override
    {
        return QStringLiteral("Sélectionnez votre pays pour découvrir des opportunités de recherche et vous connecter avec du contenu pertinent adapté à vos besoins professionnels.");
    }
    QString academicCountryLabel() const override { return QStringLiteral("Pays"); }
    QString academicSelectCountry() const override { return QStringLiteral("Sélectionnez votre pays"); }
    QString academicCountrySheetTitle() const override { return QStringLiteral("Sélectionner le Pays"); }
    QString academicSearchCountries() const override { return QStringLiteral("Rechercher des pays..."); }
    QString academicNoCountriesFound() const override { return QStringLiteral("No countries found"); }
    QString academicNoCountryResults(const QString& search) const override
    {
        return QStringLiteral("No results for \"%1\". Try adjusting your search.").arg(search);
    }
    QString academicNoCountriesAvailable() const override { return QStringLiteral("No countries available"); }
    QString academicFieldLabel() const override { return QStringLiteral("Domaine d'étude"); }
    QString academicFieldHint() const override { return QStringLiteral("Recherchez votre domaine d'étude"); }
    QString academicNoFields() const override { return QStringLiteral("Aucun domaine d'étude disponible"); }
    QString academicSearchHint() const override { return QStringLiteral("Rechercher..."); }
    // This text reports that nothing was found, while academicNoItems says that nothing is
    // available at all. They suit different cases: the first can be cured by another search term,
    // the second cannot.
    QString academicNoResults() const override { return QStringLiteral("Aucun résultat"); }
    QString academicTryAdjusting(const QString& search) const override
    {
        // The escaped quotes show exactly where the typed term starts and ends: "bio" appears
        // within quotation marks, and an empty term leaves an empty pair. A percent sign typed by
        // the user is harmless in this single call, but a second arg chained after it would search
        // the user's text for markers too.
        return QStringLiteral("Essayez d’ajuster votre terme de recherche : \"%1\"").arg(search);
    }
    QString academicNoItems() const override { return QStringLiteral("Aucun élément disponible"); }
    QString academicLevelLabel() const override { return QStringLiteral("Niveau Académique"); }
    QString academicSelectLevel() const override { return QStringLiteral("Sélectionnez votre niveau académique"); }
    QString academicLevelSheetTitle() const override { return QStringLiteral("Sélectionner le Niveau Académique"); }
    QString academicClearSearch() const override { return QStringLiteral("Effacer la recherche"); }

    // Downloads page.
    QString downloadsTitle() const override { return QStringLiteral("Téléchargements"); }
    QString downloadsEmptyTitle() const override { return QStringLiteral("Aucun téléchargement disponible"); }
    QString downloadsEmptySubtitle() const override
    {
        return QStringLiteral("Vos fichiers téléchargés apparaîtront ici");
    }
    QString downloadsToday() const override { return QStringLiteral("Aujourd'hui"); }
    QString downloadsYesterday() const override { return QStringLiteral("Hier"); }
    QString downloadsCount(int count, const QString& number) const override
    {
        // count chooses the word and number is what the user reads, which lets the caller format
        // the figure to its liking. Both must describe the same quantity: count 1200 with number
        // "1 200" gives "1 200 Téléchargements", whereas a mismatch would pair a figure with the
        // wrong form. The space between them is part of both word forms, so number should not end
        // in one.
        return number + plural(count, QStringLiteral(" Téléchargement"), QStringLiteral(" Téléchargements"));
    }
    QString downloadsSize(const QString& kilobytes) const override
    {
        // The value must already be converted to kilobytes and formatted, since the unit is fixed
        // in the text: "12,5" gives "Taille : 12,5 Ko". Passing a byte count would still produce a
        // plausible line with a wrong size. No larger unit is chosen for big files.
        return QStringLiteral("Taille : %1 Ko").arg(kilobytes);
    }
    QString downloadsOpenFile() const override { return QStringLiteral("Ouvrir le fichier"); }
    QString downloadsDeleteTitle() const override { return QStringLiteral("Supprimer le fichier"); }
    QString downloadsDeleteMessage() const override
    {
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer ce fichier ?");
    }
    QString downloadsDeleteCancel() const override { return QStringLiteral("Annuler"); }
    QString downloadsDeleteConfirm() const override { return QStringLiteral("Supprimer"); }

    // Phone field.
    QString phoneFieldInvalidNumber() const override { return QStringLiteral("Invalid Mobile Number"); }
    QString phoneFieldSearchCountry() const override { return QStringLiteral("Search country"); }
    QString phoneFieldChooseCountry(const QString& country) const override
    {
        // The current choice and the invitation to change it form one sentence: "Canada" gives
        // "Pays : Canada. En choisir un autre". An empty name leaves a gap before the full stop,
        // so a country should be selected before this is asked for.
        return QStringLiteral("Pays : %1. En choisir un autre").arg(country);
    }
    QString phoneFieldNoCountry() const override { return QStringLiteral("Aucun pays ne correspond"); }

    // Edit profile page.
    QString editProfileTitle() const override { return QStringLiteral("Modifier le profil"); }
    QString editProfileSave() const override { return QStringLiteral("Enregistrer"); }
    QString editProfileEditPhoto() const override { return QStringLiteral("Modifier la photo"); }
    QString editProfilePrimaryDetails() const override { return QStringLiteral("Informations principales"); }
    QString editProfileFullName() const override { return QStringLiteral("Nom complet"); }
    QString editProfilePreferredName() const override { return QStringLiteral("Nom préféré"); }
    QString editProfileFieldOfStudy() const override { return QStringLiteral("Domaine d'étude"); }
    QString editProfileAcademicLevel() const override { return QStringLiteral("Niveau académique"); }
    QString editProfileAcademicLink() const override { return QStringLiteral("Profil académique et de recherche"); }
    QString editProfileAcademicLinkSubtitle() const override
    {
        return QStringLiteral("Mettre à jour votre niveau académique, domaine d'étude et localisation");
    }
    QString editProfileContactInformation() const override { return QStringLiteral("Coordonnées"); }
    QString editProfileEmail() const override { return QStringLiteral("Email"); }
    QString editProfilePhone() const override { return QStringLiteral("Téléphone"); }
    QString editProfilePhoneRequired() const override
    {
        return QStringLiteral("Veuillez entrer un numéro de téléphone");
    }
    QString editProfileReadOnly() const override { return QStringLiteral("Lecture seule"); }
    QString editProfilePhotoSheetTitle() const override { return QStringLiteral("Télécharger une photo"); }
    QString editProfilePhotoLibrary() const override { return QStringLiteral("Voir la galerie photo"); }
    QString editProfileRemovePhoto() const override { return QStringLiteral("Supprimer la photo"); }
    QString editProfileImagesFilter() const override { return QStringLiteral("Images"); }
    QString editProfileInvalidPicture() const override
    {
        // The accepted formats and the size limit are written into the sentence and nothing is
        // passed in. When the picture check accepts another format or size, this text has to be
        // edited in the same change, or users are told a rule that no longer applies.
        return QStringLiteral("Veuillez sélectionner un fichier image valide (JPG, PNG, WebP) de moins de 50Mo");
    }
    QString editProfilePictureError() const override
    {
        return QStringLiteral("Erreur lors du traitement de l'image. Veuillez réessayer.");
    }
    QString editProfileSaved() const override { return QStringLiteral("Profil mis à jour avec succès"); }

private:
    // "mois" is the same word for one and many.
    static QString monthsPart(int n) { return QStringLiteral("%1 mois").arg(n); }
    // The duration entries that mention weeks go through this helper, so the wording of a week is
    // settled in one place. monthsPart can be static because it needs no choice of word and
    // nothing from the object.
    QString weeksPart(int n) const
    {
        // plural gets the number with the singular first and the plural second; swapping the two
        // would reverse the wording for all counts. Which form goes with 0, a case where French
        // differs from English, is decided inside plural and not here.
        const QString word = plural(n, QStringLiteral("semaine"), QStringLiteral("semaines"));
        // The number is converted to text so that both markers are filled in one call. No
        // thousands separator is added and a negative number keeps its sign, so durations should
        // be checked before they arrive here.
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    // Works like weeksPart with the word for day, and serves the single duration as well as the
    // day part of the combined ones. It is always the last part in those, placed after "et".
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("jour"), QStringLiteral("jours"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

// A class that leaves a pure virtual function without a body is abstract, so this fails as soon as
// the base gains a pure virtual entry that is not overridden above. The error then appears
// wherever this header is compiled, even if no object is created there. It has to stand after the
// class, because the trait needs the complete type. It proves that an override exists, not that
// its text is translated, and it does not notice an entry for which the base supplies a default
// body.
static_assert(!std::is_abstract_v<AppLocalizationsFr>, "the French table misses an entry of AppLocalizations");

} // namespace velmora
