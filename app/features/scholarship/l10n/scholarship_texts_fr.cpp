// The French texts of the scholarship feature: the scholarships tab.

#include "features/scholarship/l10n/scholarship_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ScholarshipTextsFr final : public ScholarshipTexts {
public:
    ScholarshipTextsFr() : ScholarshipTexts(QStringLiteral("fr")) {}

    // Scholarships tab, the invitation to subscribe.
    QString scholarshipInviteTitle() const override { return QStringLiteral("Débloquez des bourses qui changent la vie"); }
    QString scholarshipInviteText() const override
    {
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
                              "bientôt !");
    }
};

static_assert(!std::is_abstract_v<ScholarshipTextsFr>, "the French table misses an entry of ScholarshipTexts");

} // namespace

std::unique_ptr<const ScholarshipTexts> frenchScholarshipTexts()
{
    return std::make_unique<ScholarshipTextsFr>();
}

} // namespace velmora
