// The French texts of the account pages: landing, sign-in and sign-up, sign-out and account switch,
// forgotten and new password, e-mail verification, and the profile completion wizard.

#include "features/auth/l10n/auth_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class AuthTextsFr final : public AuthTexts {
public:
    // Passes the French tag to the base class, the one thing besides the texts that sets this
    // object apart from the English one.
    AuthTextsFr() : AuthTexts(QStringLiteral("fr")) {}

    // Landing, sign-in, sign-up, sign-out and account switch.
    QString landingProductName() const override { return QStringLiteral("Velmora"); }
    // The no-break space keeps the colon from wrapping alone onto the next line. It is written as
    // an escape because in an editor it would look just like a normal space and could be replaced
    // by one unnoticed.
    QString landingSloganLead() const override { return QStringLiteral("Imaginez\u00a0:"); }
    // Ends in a normal space, as in English, so that the start and an ending join to "Une
    // application qui guide vos recherches."
    QString landingSloganStart() const override { return QStringLiteral("Une application qui "); }
    // Has the same eight ideas in the same order as the English list, so an index means the same
    // in both languages. The verbs are in the third person singular because they follow "qui"; an
    // infinitive would break the sentence.
    QStringList landingSloganEndings() const override
    {
        // The fourth ending uses the typographic apostrophe, whereas texts such as
        // landingContinueWithEmail use the straight one. A search through these strings has to try
        // both. The accented letters also need the file to be read as UTF-8 by the compiler.
        return {QStringLiteral("trouve des articles rapidement."),
                QStringLiteral("guide vos recherches."),
                QStringLiteral("donne des réponses instantanées."),
                QStringLiteral("génère des idées avec l’IA."),
                QStringLiteral("planifie et suit vos projets."),
                QStringLiteral("développe vos compétences en recherche."),
                QStringLiteral("trouve des bourses adaptées."),
                QStringLiteral("vous met en relation avec des professionnels.")};
    }
    // Feminine, to agree with "langue". The word cannot be reused as it stands for something
    // masculine.
    QString landingLanguageUnknown() const override { return QStringLiteral("Inconnue"); }
    QString landingLanguageMenu() const override { return QStringLiteral("Choisir la langue"); }
    QString landingDivider() const override { return QStringLiteral("ou"); }
    QString landingContinueWithEmail() const override { return QStringLiteral("Continuer avec l'e-mail"); }
    QString authEmailLabel() const override { return QStringLiteral("E-mail"); }
    // The sample address is put into French as well. Like the English one it only shows the
    // expected shape.
    QString authEmailHint() const override { return QStringLiteral("vous@exemple.fr"); }
    QString authPasswordLabel() const override { return QStringLiteral("Mot de passe"); }
    // A noun for the page title, while signInButton has the verb "Se connecter". English has the
    // same words for both, which is why the two entries must not be merged.
    QString signInTitle() const override { return QStringLiteral("Connexion"); }
    QString signInHeading() const override { return QStringLiteral("Heureux de vous revoir"); }
    QString signInLine() const override
    {
        return QStringLiteral("Entrez votre e-mail et votre mot de passe pour continuer.");
    }
    QString signInForgotPassword() const override { return QStringLiteral("Mot de passe oublié\u00a0?"); }
    QString signInButton() const override { return QStringLiteral("Se connecter"); }
    // Has two kinds of space: the no-break one ties the question mark to its word, and the normal
    // one at the end separates the link that follows and lets the line wrap there.
    QString signInNoAccount() const override { return QStringLiteral("Vous n'avez pas de compte\u00a0? "); }
    QString signInCreateAccount() const override { return QStringLiteral("Créer un compte"); }
    QString signUpTitle() const override { return QStringLiteral("Créer un compte"); }
    QString signUpHeading() const override { return QStringLiteral("Créons votre compte Velmora"); }
    QString signUpLine() const override
    {
        return QStringLiteral("Saisissez votre e-mail et un mot de passe robuste pour commencer.");
    }
    QString signUpButton() const override { return QStringLiteral("Créer un compte"); }
    QString signUpHaveAccount() const override { return QStringLiteral("Vous avez déjà un compte\u00a0?"); }
    QString signUpSignIn() const override { return QStringLiteral("Se connecter"); }
    // The generic failure text; it names no cause, so the advice to try again is all it can offer.
    QString signUpUnexpectedFailure() const override
    {
        return QStringLiteral("Une erreur inattendue s’est produite. Veuillez réessayer.");
    }
    QString signUpDialogTitle() const override { return QStringLiteral("Confirmez votre e-mail"); }
    QString signUpDialogLine() const override
    {
        return QStringLiteral("Nous vous enverrons un code de vérification pour commencer");
    }
    QString signUpDialogChangeEmail() const override { return QStringLiteral("Modifier l'e-mail"); }
    QString signUpInUseTitle() const override { return QStringLiteral("Oups\u00a0! E-mail déjà utilisé."); }
    // Leads into the choices with a colon, like the English text, but without a word for "either",
    // so the sentence itself does not fix their number.
    QString signUpInUseText() const override
    {
        return QStringLiteral("L'e-mail saisi est déjà associé à un compte. Vous pouvez\u00a0:");
    }
    QString signUpInUseDivider() const override { return QStringLiteral("ou"); }
    QString signUpInUseRetry() const override { return QStringLiteral("Essayer un autre e-mail"); }
    QString googleButtonLabel() const override { return QStringLiteral("Continuer avec Google"); }
    QString rememberPasswordLine() const override
    {
        return QStringLiteral("Vous vous souvenez de votre mot de passe\u00a0?");
    }
    QString rememberPasswordBackToSignIn() const override { return QStringLiteral("Retour à la connexion"); }
    QString signOutMessage() const override { return QStringLiteral("Déconnexion sécurisée en cours..."); }
    QString changeAccountLine() const override { return QStringLiteral("Utiliser un autre compte\u00a0?"); }
    QString changeAccountLink() const override { return QStringLiteral("Changer de compte"); }
    // Matches rememberPasswordBackToSignIn word for word in French, though the English texts
    // differ. One is a dialog title and the other a link, so a change to one need not suit the
    // other.
    QString changeAccountDialogTitle() const override { return QStringLiteral("Retour à la connexion"); }
    QString changeAccountDialogText() const override
    {
        return QStringLiteral("Vous êtes sur le point de vous déconnecter et de vous connecter avec un autre compte. Les modifications non enregistrées seront perdues. Voulez-vous continuer\u00a0?");
    }
    QString changeAccountConfirm() const override { return QStringLiteral("Se reconnecter"); }
    QString changeAccountStay() const override { return QStringLiteral("Rester ici"); }

    // Forgot-password, new-password and e-mail verification pages.
    QString forgotPasswordTitle() const override { return QStringLiteral("Mot de passe oublié"); }
    QString forgotPasswordLine() const override
    {
        return QStringLiteral("Entrez votre e-mail pour recevoir un lien de réinitialisation.");
    }
    QString forgotPasswordEmailInvalid() const override
    {
        return QStringLiteral("Veuillez saisir une adresse e-mail valide.");
    }
    QString forgotPasswordSend() const override { return QStringLiteral("Envoyer le lien de réinitialisation"); }
    QString accountNotFoundTitle() const override { return QStringLiteral("Aucun compte trouvé pour cet e-mail."); }
    QString accountNotFoundLine() const override
    {
        return QStringLiteral("Nous n'avons pas trouvé de compte associé à cet e-mail.");
    }
    QString accountNotFoundSuggestionsHead() const override { return QStringLiteral("Suggestions\u00a0:"); }
    // Keeps the shape of the English text: three bulleted lines in one string, separated by line
    // breaks, with none after the last. A view that sizes itself by lines can treat both languages
    // alike, apart from wrapping, as the French lines are longer.
    QString accountNotFoundSuggestions() const override
    {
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
    // The label drops the verb of the English "Enter new password" and names the content of the
    // field only. The confirmation label below keeps its verb, which tells the two fields apart.
    QString resetPasswordNewLabel() const override { return QStringLiteral("Nouveau mot de passe"); }
    QString resetPasswordConfirmLabel() const override { return QStringLiteral("Confirmer le nouveau mot de passe"); }
    QString resetPasswordSubmit() const override { return QStringLiteral("Valider"); }
    QString resetPasswordSuccessTitle() const override
    {
        return QStringLiteral("Mot de passe réinitialisé avec succès\u00a0!");
    }
    QString resetPasswordSuccessLine() const override
    {
        return QStringLiteral("Vous pouvez maintenant accéder à votre compte.");
    }
    QString resetPasswordSuccessLogin() const override { return QStringLiteral("Se connecter"); }
    QString verifyEmailTitle() const override { return QStringLiteral("Vérification"); }
    QString verifyEmailHeading() const override { return QStringLiteral("Vérifiez votre e-mail"); }
    // Stops at the opening bracket, and verifyEmailSentAfter resumes with the closing one, so the
    // address must go between them with no added spaces. The number of digits is part of the
    // wording here as well and has to agree with the English text.
    QString verifyEmailSentBefore() const override
    {
        return QStringLiteral("Nous avons envoyé un code à 6 chiffres à votre e-mail (");
    }
    QString verifyEmailSentAfter() const override
    {
        return QStringLiteral("). Veuillez le saisir ci-dessous pour vérifier votre compte.");
    }
    // Position and count keep the markers %1 and %2, in the same order as in English: 2 and 6 give
    // "Chiffre 2 sur 6". A wording that needed the count first could swap the markers in the text
    // and leave the calls alone.
    QString verifyEmailDigit(int position, int count) const override
    {
        return QStringLiteral("Chiffre %1 sur %2").arg(position).arg(count);
    }
    QString verifyEmailSubmit() const override { return QStringLiteral("Valider"); }
    QString verifyEmailNoCode() const override { return QStringLiteral("Vous n'avez pas reçu votre code\u00a0?"); }
    QString verifyEmailCheckSpam() const override { return QStringLiteral("Essayez de vérifier votre dossier spam"); }
    QString verifyEmailOr() const override { return QStringLiteral("ou"); }
    // The caller passes the number of resends left; the text neither checks nor limits it, so a
    // negative number would be printed as it is.
    QString verifyEmailResendAttemptsLeft(int left) const override
    {
        // Here "il reste" stands before the number and does not change with it, so only the noun
        // has two forms. With 3 left the text is "Renvoyer le code (il reste 3 tentatives)", with
        // 1 left it ends in "1 tentative)". French also uses the singular for 0, so the wording at
        // 0 depends on the form plural picks.
        return QStringLiteral("Renvoyer le code (il reste %1 %2)")
            .arg(QString::number(left), plural(left, QStringLiteral("tentative"), QStringLiteral("tentatives")));
    }
    // Whole seconds, as in English: 45 gives "Renvoyer le code dans 45s". The caller has to ask
    // for a new text at each tick, since the returned string does not update itself.
    QString verifyEmailResendIn(int seconds) const override
    {
        return QStringLiteral("Renvoyer le code dans %1s").arg(seconds);
    }
    QString verifyEmailTooManyAttempts() const override
    {
        return QStringLiteral("Trop de tentatives. Réessayez plus tard.");
    }
    QString verifyEmailNotYourAddress() const override { return QStringLiteral("Ce n'est pas votre adresse e-mail\u00a0?"); }
    QString verifyEmailCodeSent() const override
    {
        return QStringLiteral("Un nouveau code a été envoyé à votre e-mail");
    }
    // The form "connecté(e)" covers both genders, because no method here is told the user's
    // gender. The same device appears in the profile and academic texts below.
    QString verifyEmailSuccessTitle() const override { return QStringLiteral("Succès\u00a0! Vous êtes connecté(e)\u00a0!"); }
    QString verifyEmailSuccessLine() const override { return QStringLiteral("Configurons votre compte."); }
    QString verifyEmailContinue() const override { return QStringLiteral("Continuer"); }
    QString verifyEmailLimitTitle() const override { return QStringLiteral("Nombre maximal de tentatives atteint"); }
    // Names the sending of the code as what was exceeded, so the user does not think that wrong
    // digits were counted.
    QString verifyEmailLimitText() const override
    {
        return QStringLiteral("Vous avez dépassé le nombre maximal de tentatives d'envoi du code. Veuillez contacter le support ou réessayer plus tard.");
    }
    QString verifyEmailLimitOk() const override { return QStringLiteral("OK"); }

    // Profile completion wizard and its academic background step.
    QString profileWizardTitle() const override { return QStringLiteral("Personnalisez Velmora"); }
    QString profileWizardSubtitle() const override { return QStringLiteral("Apprenons à mieux vous connaître"); }
    QString profileNameHeading() const override { return QStringLiteral("Comment devrions-nous vous appeler\u00a0?"); }
    QString profileNameLine() const override
    {
        return QStringLiteral("Indiquez votre nom complet tel que vous souhaitez qu'il apparaisse sur votre profil.");
    }
    QString profileFullNameLabel() const override { return QStringLiteral("Entrez votre nom complet"); }
    QString profilePreferredNameLabel() const override { return QStringLiteral("Entrez votre nom préféré"); }
    QString profilePathHeading() const override { return QStringLiteral("Quel type de chercheur êtes-vous\u00a0?"); }
    QString profilePathLine() const override
    {
        return QStringLiteral("Choisissez votre voie de recherche pour personnaliser votre expérience et accéder à un contenu pertinent.");
    }
    QString profilePathStudentTitle() const override { return QStringLiteral("Je suis étudiant(e)"); }
    // Uses the French degree names and not a translation of the English ones. It is a list of
    // examples, so it may differ from the English in content.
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
    QString profileFinishTitle() const override { return QStringLiteral("🎉 Presque prêt\u00a0!"); }
    QString profileFinishSubtitle() const override
    {
        return QStringLiteral("Nous préparons votre expérience de recherche personnalisée...");
    }
    // Both exclamation marks have their own no-break space. The leading emoji takes two QString
    // units, as in the English table, so indexes into this text are not character counts.
    QString profileFinishSuccessTitle() const override
    {
        return QStringLiteral("🎯 Bienvenue à bord\u00a0! Découvrez, apprenez et excellez dans la recherche\u00a0!");
    }
    QString profileStartUsing() const override { return QStringLiteral("Commencer avec Velmora"); }
    QString profileAllowNotifications() const override { return QStringLiteral("Autoriser les notifications"); }
    QString profileNotNow() const override { return QStringLiteral("Pas maintenant"); }
    QString profileSave() const override { return QStringLiteral("Enregistrer"); }
    QString profileUpdated() const override { return QStringLiteral("Profil mis à jour avec succès"); }
    QString profileNotificationsFailed() const override
    {
        return QStringLiteral("Impossible d'activer les notifications. Veuillez réessayer.");
    }
    // Belongs with academicLineStudent, which speaks of institution and program. The professional
    // heading below goes with the line about the country.
    QString academicHeadingStudent() const override { return QStringLiteral("Quel est votre parcours académique\u00a0?"); }
    QString academicLineStudent() const override
    {
        return QStringLiteral("Sélectionnez votre établissement et votre programme pour personnaliser votre expérience");
    }
    QString academicHeadingProfessional() const override { return QStringLiteral("Où êtes-vous situé(e)\u00a0?"); }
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
    // The sheet titles use the infinitive, while the field prompt in academicSelectCountry
    // addresses the user with "Sélectionnez". The two stay separate entries for that reason.
    QString academicCountrySheetTitle() const override { return QStringLiteral("Sélectionner le Pays"); }
    QString academicSearchCountries() const override { return QStringLiteral("Rechercher des pays..."); }
    QString academicNoCountriesFound() const override { return QStringLiteral("Aucun pays trouvé"); }
    // Puts the user's search between French angle quotes. An empty search leaves just the two
    // no-break spaces between them.
    QString academicNoCountryResults(const QString& search) const override
    {
        return QStringLiteral("Aucun résultat pour «\u00a0%1\u00a0». Essayez d’ajuster votre recherche.").arg(search);
    }
    QString academicNoCountriesAvailable() const override { return QStringLiteral("Aucun pays disponible"); }
    QString academicFieldLabel() const override { return QStringLiteral("Domaine d'étude"); }
    QString academicFieldHint() const override { return QStringLiteral("Recherchez votre domaine d'étude"); }
    QString academicNoFields() const override { return QStringLiteral("Aucun domaine d'étude disponible"); }
    QString academicSearchHint() const override { return QStringLiteral("Rechercher..."); }
    QString academicNoResults() const override { return QStringLiteral("Aucun résultat"); }
    // Shows the search in straight quotes, unlike academicNoCountryResults, so code that compares
    // or highlights the quoted part cannot assume one style. The text is filled in by one arg
    // call, so markers typed by the user are left alone.
    QString academicTryAdjusting(const QString& search) const override
    {
        return QStringLiteral("Essayez d’ajuster votre terme de recherche\u00a0: \"%1\"").arg(search);
    }
    // General wording with no noun for what is listed, so it suits any list; academicNoFields and
    // academicNoCountriesAvailable name theirs.
    QString academicNoItems() const override { return QStringLiteral("Aucun élément disponible"); }
    QString academicLevelLabel() const override { return QStringLiteral("Niveau Académique"); }
    QString academicSelectLevel() const override { return QStringLiteral("Sélectionnez votre niveau académique"); }
    QString academicLevelSheetTitle() const override { return QStringLiteral("Sélectionner le Niveau Académique"); }
    QString academicClearSearch() const override { return QStringLiteral("Effacer la recherche"); }
};

// Checks this table on its own. A pure virtual entry added to AuthTexts has to be given a text in
// both languages before the program builds, so a missing French text shows up at compile time and
// not as a gap on a page.
static_assert(!std::is_abstract_v<AuthTextsFr>, "the French table misses an entry of AuthTexts");

} // namespace

// Counterpart of englishAuthTexts with the same return type, so the caller can exchange one table
// for the other. Strings already fetched are separate values and stay in the old language until
// they are asked for again.
std::unique_ptr<const AuthTexts> frenchAuthTexts()
{
    // Ownership passes to the caller, and the pointer to const fits, since every override here is
    // a const method.
    return std::make_unique<AuthTextsFr>();
}

} // namespace velmora
