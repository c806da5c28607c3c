// The French texts of the scholarship feature: the scholarships tab and the subscription wizard.

#include "features/scholarship/l10n/scholarship_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ScholarshipTextsFr final : public ScholarshipTexts {
public:
    // Passes the language code of this table to the base class; the entries below don't read it.
    ScholarshipTextsFr() : ScholarshipTexts(QStringLiteral("fr")) {}

    // Scholarships tab, the invitation to subscribe.
    QString scholarshipInviteTitle() const override { return QStringLiteral("Débloquez des bourses qui changent la vie"); }
    QString scholarshipInviteText() const override
    {
        // The compiler joins these pieces into one literal, so a piece that ends between two words
        // carries the space itself. Without it the first two would run together as "enrelation".
        return QStringLiteral("Ne manquez pas les opportunités exclusives adaptées à vous. Laissez-nous vous mettre en "
                              "relation avec des bourses qui correspondent à vos objectifs, vous rappeler les échéances "
                              "et vous soutenir à chaque étape.");
    }
    QString scholarshipFeatureHandpicked() const override { return QStringLiteral("Bourses sélectionnées pour votre profil"); }
    QString scholarshipFeatureReminders() const override
    {
        return QStringLiteral("Ne manquez jamais une échéance grâce aux rappels intelligents");
    }
    QString scholarshipFeatureGuidance() const override { return QStringLiteral("Conseils d'experts pour vos candidatures"); }
    QString scholarshipGetStarted() const override { return QStringLiteral("Commencer maintenant"); }
    // Scholarships tab, once subscribed.
    QString scholarshipNoneTitle() const override { return QStringLiteral("Aucune bourse disponible"); }
    QString scholarshipNoneText() const override
    {
        return QStringLiteral("Nous recherchons activement des opportunités qui correspondent à votre profil. Revenez "
                              "bientôt\u00a0!");
    }
    // The subscription wizard's frame and its submission.
    QString scholarshipWizardTitle() const override { return QStringLiteral("Abonnement aux bourses"); }
    QString scholarshipWizardSubtitle() const override
    {
        return QStringLiteral("Fournissez les détails nécessaires pour vous abonner à nos bourses");
    }
    QString scholarshipSubmitSubtitle() const override { return QStringLiteral("Configuration de vos préférences de bourses"); }
    QString scholarshipSubmitSuccess() const override
    {
        return QStringLiteral("Félicitations\u00a0! Vous vous êtes abonné avec succès à notre plan de bourses.");
    }
    QString scholarshipGoHome() const override { return QStringLiteral("Aller à l'accueil"); }
    // Step 0, the academic background.
    QString scholarshipAcademicTitle() const override { return QStringLiteral("Parcours académique personnel"); }
    QString scholarshipAcademicText() const override
    {
        return QStringLiteral("Aidez-nous à comprendre vos qualifications académiques actuelles");
    }
    QString scholarshipGpaPrompt() const override { return QStringLiteral("Entrez votre moyenne cumulative"); }
    QString scholarshipGpaLabel() const override { return QStringLiteral("Moyenne"); }
    // The hint shows the French decimal comma. keptGpaInput accepts that form: it turns 3,8 into
    // 3.8, which gpaProblem can then read.
    QString scholarshipGpaHint() const override { return QStringLiteral("ex\u00a0: 3,8 (0,0 - 4,0)"); }
    // This entry and the two after it give wording for the three outcomes of gpaProblem: empty,
    // notNumber and outOfRange.
    QString scholarshipGpaEmpty() const override { return QStringLiteral("Veuillez entrer votre moyenne"); }
    QString scholarshipGpaNotNumber() const override { return QStringLiteral("Veuillez entrer un nombre valide"); }
    QString scholarshipGpaOutOfRange() const override
    {
        // The bounds are written into the text, while gpaProblem compares with 0.0 and kGpaMax. A
        // change of kGpaMax therefore needs a change here and in the hint above.
        return QStringLiteral("La moyenne doit être comprise entre 0,0 et 4,0");
    }
    QString scholarshipEnglishPrompt() const override
    {
        return QStringLiteral("Avez-vous passé un test de compétence en anglais\u00a0?");
    }
    QString scholarshipYes() const override { return QStringLiteral("OUI"); }
    QString scholarshipNo() const override { return QStringLiteral("NON"); }
    QString scholarshipSpecify() const override { return QStringLiteral("Veuillez préciser"); }
    // Step 1, the field of interest.
    QString scholarshipStudyTitle() const override { return QStringLiteral("Préférences d'études"); }
    QString scholarshipStudyText() const override { return QStringLiteral("Parlez-nous du domaine qui vous passionne."); }
    QString scholarshipNotesLabel() const override { return QStringLiteral("Remarques"); }
    // Step 2, study level and scholarship type.
    QString scholarshipDetailsTitle() const override { return QStringLiteral("Détails de la bourse"); }
    QString scholarshipDetailsText() const override { return QStringLiteral("Quel type de bourse recherchez-vous\u00a0?"); }
    QString scholarshipLevelPrompt() const override { return QStringLiteral("Niveau d'études"); }
    // The counterpart of the key "undergraduate" that initialForm() puts in the form; that key
    // doesn't depend on the language.
    QString scholarshipLevelUndergraduate() const override { return QStringLiteral("Licence"); }
    QString scholarshipLevelMaster() const override { return QStringLiteral("Master"); }
    QString scholarshipLevelDoctorate() const override { return QStringLiteral("Doctorat"); }
    QString scholarshipTypePrompt() const override { return QStringLiteral("Types de bourses"); }
    QString scholarshipTypeFull() const override { return QStringLiteral("Entièrement financée"); }
    QString scholarshipTypePartial() const override { return QStringLiteral("Partiellement financée"); }
    QString scholarshipTypeAll() const override { return QStringLiteral("Tous"); }
    // Step 3, the countries.
    QString scholarshipCountryTitle() const override { return QStringLiteral("Préférences de pays"); }
    QString scholarshipCountryText() const override { return QStringLiteral("Où souhaitez-vous étudier\u00a0?"); }
    QString scholarshipCountriesSelected(int count) const override
    {
        // The bracketed ending serves singular and plural alike, so no plural rule is needed: 1
        // gives "1 sélectionné(s)" and 3 gives "3 sélectionné(s)". The literal brings the space
        // after the number.
        return QString::number(count) + QStringLiteral(" sélectionné(s)");
    }
    // The trailing space parts the verb from the name, so Canada gives "Retirer Canada". The name
    // goes in as received, with no article.
    QString scholarshipRemoveCountry(const QString& country) const override { return QStringLiteral("Retirer ") + country; }
    QString scholarshipShowSelected() const override { return QStringLiteral("Afficher les pays choisis"); }
    QString scholarshipHideSelected() const override { return QStringLiteral("Masquer les pays choisis"); }
};

// Stops the build with a readable message when a pure virtual entry of the interface has no
// override here. Without it the error would surface at make_unique below, inside library
// templates. An entry that has a default body in the base isn't caught.
static_assert(!std::is_abstract_v<ScholarshipTextsFr>, "the French table misses an entry of ScholarshipTexts");

} // namespace

std::unique_ptr<const ScholarshipTexts> frenchScholarshipTexts()
{
    // Made as the concrete type and returned as a pointer to the const interface; the caller is
    // its sole owner.
    return std::make_unique<ScholarshipTextsFr>();
}

} // namespace velmora
