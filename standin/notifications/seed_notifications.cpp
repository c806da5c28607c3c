/*
 * Fills a partner's empty notification list with 60 demo messages in English and French, spread
 * over about ten days back from the record store's clock. The loop goes through the kinds in turn,
 * builds each text and date, and the whole batch is handed to the notification store in one call.
 */
#include "notifications/seed_notifications.h"

#include "notifications/user_notifications.h"
#include "records/record_store.h"
#include "records/translated_text.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace velmora::standin {

namespace {

constexpr int kCount = 60;
// Ten days in minutes over the count: 14400 / 60 = 240, one message every four hours. The division
// is whole, so a count that does not divide 14400 shortens the span a little.
constexpr qint64 kMinutesApart = 10 * 24 * 60 / kCount;

struct Kind {
    const char* subjectEn;
    const char* subjectFr;
    const char* bodyEn;
    const char* bodyFr;
};

// What the server tells a person about, in turn: orders, payments, documents, the library, alerts.
constexpr std::array<Kind, 10> kKinds{{
    {"Order received", "Commande reçue", "<p>We received your order. We will keep you posted as it moves on.</p>",
     "<p>Nous avons bien reçu votre commande. Nous vous tiendrons au courant de son avancement.</p>"},
    {"Payment received", "Paiement reçu", "<p>Your payment went through. Thank you!</p>",
     "<p>Votre paiement a bien été effectué. Merci !</p>"},
    {"Document processed", "Document traité", "<p>Your proofread chapter is ready to download.</p>",
     "<p>Votre chapitre relu est prêt à être téléchargé.</p>"},
    {"New course in the library", "Nouveau cours dans la bibliothèque",
     "<p>A new course on <b>survey sampling</b> was added to the library.</p>",
     "<p>Un nouveau cours sur l'<b>échantillonnage d'enquête</b> a été ajouté à la bibliothèque.</p>"},
    {"Scholarship alert", "Alerte bourse", "<p>Three new scholarships match your field of study.</p>",
     "<p>Trois nouvelles bourses correspondent à votre domaine d'études.</p>"},
    {"Research points running low", "Points de recherche bientôt épuisés",
     "<p>You have 20 research points left. Top up to keep asking the assistant.</p>",
     "<p>Il vous reste 20 points de recherche. Rechargez pour continuer à interroger l'assistant.</p>"},
    {"Milestone due soon", "Jalon bientôt dû", "<p>Your milestone <i>Data collection</i> is due in three days.</p>",
     "<p>Votre jalon <i>Collecte des données</i> arrive à échéance dans trois jours.</p>"},
    {"Report ready", "Rapport prêt", "<p>Your research report on mobile money is ready to read.</p>",
     "<p>Votre rapport de recherche sur l'argent mobile est prêt à être lu.</p>"},
    {"New template available", "Nouveau modèle disponible", "<p>A thesis proposal template was added.</p>",
     "<p>Un modèle de proposition de thèse a été ajouté.</p>"},
    {"Welcome to Velmora", "Bienvenue sur Velmora", "<p>Your account is ready. Start with a question to the assistant.</p>",
     "<p>Votre compte est prêt. Commencez par une question à l'assistant.</p>"},
}};

} // namespace

void seedDemoNotifications(UserNotifications& notifications, const RecordStore& records, RecordId partner)
{
    // Nothing is added for partner 0 or for one who has notifications already, so a second call
    // does not double the list.
    if (partner == 0 || notifications.countOf(partner) > 0) {
        return;
    }
    QDateTime now = QDateTime::fromString(QString::fromStdString(records.now()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The clock's text names no zone and is read as local time. This changes the zone but keeps
    // the clock reading, so the dates below are counted in UTC and no daylight-saving change
    // shifts them.
    now.setTimeZone(QTimeZone::utc());
    std::vector<UserNotifications::Seeded> seeded;
    // Oldest first, so the ids grow with the dates.
    for (int i = kCount - 1; i >= 0; --i) {
        // The kind follows the age: i = 59, the oldest, gives kind 9, the welcome, and i = 0 gives
        // kind 0, the order.
        const Kind& kind = kKinds[std::size_t(i) % kKinds.size()];
        // The newest is 5 minutes old; the oldest is 5 + 59 * 240 = 14165 minutes old, just under
        // ten days.
        const QDateTime date = now.addSecs(-60 * (5 + i * kMinutesApart));
        seeded.push_back({translatedText(kind.subjectEn, kind.subjectFr), translatedText(kind.bodyEn, kind.bodyFr),
                          date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()});
    }
    notifications.seed(partner, seeded);
}

} // namespace velmora::standin
