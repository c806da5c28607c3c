// The French texts of the settings tab and its pages: settings, change password, downloads and edit
// profile.

#include "features/settings/l10n/settings_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Supplies the French wording for each entry that SettingsTexts declares, as the counterpart of
// the English table. Most entries return a fixed literal; the count and the size of downloads are
// assembled from text the caller has already written in the language's style. Callers obtain the
// table through frenchSettingsTexts() and use it through the interface, so they need not know
// which language they hold. The entries follow the order of the interface, which makes a
// comparison with the English table easy. A missing override is caught at compile time by the
// assertion after the class.
class SettingsTextsFr final : public SettingsTexts {
public:
    // Passes the French language code to the base class, the one value in which the construction
    // of the two tables differs.
    SettingsTextsFr() : SettingsTexts(QStringLiteral("fr")) {}

    // Settings tab (SettingsPage, its language and theme sheets).
    QString settingsTitle() const override { return QStringLiteral("Paramètres"); }
    // Accented letters stand directly in the literals, so the compiler has to read this file as
    // UTF-8. Saved or compiled in another encoding, the texts would show wrong characters.
    QString settingsAccountSection() const override { return QStringLiteral("Paramètres du compte"); }
    // Here the row and the page title editProfileTitle have identical wording, whereas the English
    // pair differs in its capital letter. Both entries are still needed.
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
    // Much longer than the English "System default", so the place that shows the theme choice
    // needs room for this length.
    QString settingsThemeSystem() const override { return QStringLiteral("Valeur par défaut du système"); }
    // This and the next text agree in the masculine with "Mode sombre". A feminine heading would
    // need "Désactivée" and "Activée".
    QString settingsThemeOff() const override { return QStringLiteral("Désactivé"); }
    QString settingsThemeOn() const override { return QStringLiteral("Activé"); }
    QString settingsSupportSection() const override { return QStringLiteral("Assistance"); }
    QString settingsHelpCenter() const override { return QStringLiteral("Centre d'aide"); }
    QString settingsHelpCenterSubtitle() const override
    {
        return QStringLiteral("Obtenez de l'aide et trouvez des réponses à vos questions");
    }
    // As in the English table, the app's name is part of the literal and must be changed by hand.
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
    // The same word as editProfileSave, again as a separate entry for each page.
    QString changePasswordSave() const override { return QStringLiteral("Enregistrer"); }
    QString changePasswordOld() const override { return QStringLiteral("Ancien mot de passe"); }
    QString changePasswordNew() const override { return QStringLiteral("Nouveau mot de passe"); }
    QString changePasswordConfirm() const override { return QStringLiteral("Confirmer le mot de passe"); }
    QString changePasswordSuccess() const override { return QStringLiteral("Mot de passe changé avec succès"); }

    // Downloads page.
    QString downloadsTitle() const override { return QStringLiteral("Téléchargements"); }
    QString downloadsEmptyTitle() const override { return QStringLiteral("Aucun téléchargement disponible"); }
    QString downloadsEmptySubtitle() const override
    {
        return QStringLiteral("Vos fichiers téléchargés apparaîtront ici");
    }
    QString downloadsToday() const override { return QStringLiteral("Aujourd'hui"); }
    QString downloadsYesterday() const override { return QStringLiteral("Hier"); }
    // The number is shown as given and the count only selects the word: count 3 with number "3"
    // should give "3 Téléchargements". French grammar, unlike English, uses the singular for zero
    // as well; that choice is left to plural() and is not made here.
    QString downloadsCount(int count, const QString& number) const override
    {
        // The leading space in both forms separates the word from the number and has to stay in
        // each of them.
        return number + plural(count, QStringLiteral(" Téléchargement"), QStringLiteral(" Téléchargements"));
    }
    QString downloadsSize(const QString& kilobytes) const override
    {
        // French typography puts a space before a colon, and the no-break space U+00A0 keeps the
        // colon from wrapping onto a new line. It is written as an escape because it would look
        // like an ordinary space in the source. "Ko" is the French form of KB: "12,5" gives
        // "Taille : 12,5 Ko".
        return QStringLiteral("Taille\u00a0: %1 Ko").arg(kilobytes);
    }
    QString downloadsOpenFile() const override { return QStringLiteral("Ouvrir le fichier"); }
    QString downloadsDeleteTitle() const override { return QStringLiteral("Supprimer le fichier"); }
    QString downloadsDeleteMessage() const override
    {
        // The no-break space before the question mark serves the same purpose as the one in
        // downloadsSize: the mark stays on the line of the last word.
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer ce fichier\u00a0?");
    }
    QString downloadsDeleteCancel() const override { return QStringLiteral("Annuler"); }
    // The verb matches the title "Supprimer le fichier", so title and button should be changed
    // together.
    QString downloadsDeleteConfirm() const override { return QStringLiteral("Supprimer"); }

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
    QString editProfileEmail() const override { return QStringLiteral("E-mail"); }
    QString editProfilePhone() const override { return QStringLiteral("Téléphone"); }
    QString editProfilePhoneRequired() const override
    {
        return QStringLiteral("Veuillez entrer un numéro de téléphone");
    }
    QString editProfileReadOnly() const override { return QStringLiteral("Lecture seule"); }
    // French uses "télécharger" for sending as well as for fetching a file. Here it means
    // uploading a picture and has nothing to do with the downloads page, whose title comes from
    // the same verb.
    QString editProfilePhotoSheetTitle() const override { return QStringLiteral("Télécharger une photo"); }
    QString editProfilePhotoLibrary() const override { return QStringLiteral("Voir la galerie photo"); }
    QString editProfileRemovePhoto() const override { return QStringLiteral("Supprimer la photo"); }
    // Spelled as in English, yet the override is required: without it the class would be abstract.
    QString editProfileImagesFilter() const override { return QStringLiteral("Images"); }
    QString editProfileInvalidPicture() const override
    {
        // "Mo" is the French form of MB. The formats and the limit repeat those of the English
        // sentence, so both tables must be edited together when they change.
        return QStringLiteral("Veuillez sélectionner un fichier image valide (JPG, PNG, WebP) de moins de 50Mo");
    }
    QString editProfilePictureError() const override
    {
        // Like its English counterpart, this invites another try and does not ask for a different
        // file.
        return QStringLiteral("Erreur lors du traitement de l'image. Veuillez réessayer.");
    }
    QString editProfileSaved() const override { return QStringLiteral("Profil mis à jour avec succès"); }
};

// Checked after the class is complete, as the type trait requires. It proves that each entry has
// an override, not that the text has been translated: an English sentence copied here would pass.
static_assert(!std::is_abstract_v<SettingsTextsFr>, "the French table misses an entry of SettingsTexts");

} // namespace

// The way into this table from other files, because the class itself is local to this one.
std::unique_ptr<const SettingsTexts> frenchSettingsTexts()
{
    // Creates a fresh table on each call and hands its ownership to the caller as a pointer to the
    // const interface.
    return std::make_unique<SettingsTextsFr>();
}

} // namespace velmora
