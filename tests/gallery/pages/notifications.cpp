// The notification centre over an in-process stand-in: a person's notifications by day with two
// that came while the page was open under "New", the loading cards, and an empty account.

#include "page_shots.h"

#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "features/notification/presentation/widgets/notification_cards.h"
#include "features/notification/presentation/widgets/notification_skeleton.h"

#include "async.h"
#include "fakes/recording_desktop_notifications.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "notification_page_bed.h"
#include "notifications/user_notifications.h"
#include "records/translated_text.h"

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Turns a wait that ran out into an exception, so a shot fails with its reason instead of
// picturing a half-ready page. The text completes the prefix, so it reads as a clause.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("notification centre shot: ") + what);
    }
}

// The page's testbed, and the first page's answer held back for the loading shot, let go before
// the stand-in stops.
struct CentreBed {
    test::NotificationPageBed bed{std::make_shared<test::RecordingDesktopNotifications>()};
    // Stays null except in the loading shot, and the destructor takes that as nothing to release.
    std::shared_ptr<standin::ReplyGate> heldPage;

    // Opens the gate first, then gives the page time to take the answer, stopping early if the
    // page is already gone. The result of the wait is ignored on purpose: a timeout here must not
    // throw out of a destructor.
    ~CentreBed()
    {
        if (heldPage) {
            heldPage->open();
            test::waitUntil([this] { return !bed.page || !bed.page->loading(); });
        }
    }

    // The language is set before the page opens, so its first request is already answered in it.
    // Two letters of the locale name are enough: "fr_FR" becomes "fr".
    NotificationPage* open(QWidget& window)
    {
        bed.speak(window.locale().name().left(2));
        return bed.open(&window);
    }

    // Every card drawn has faded in.
    void settled() const
    {
        // Both halves are needed: before the first card is drawn nothing is fading either, and the
        // second test alone would pass on an empty list.
        require(test::waitUntil([this] { return bed.page->cards().cardsShown() > 0 && !bed.page->cards().fading(); }),
                "the cards never settled");
    }
};

// Makes a fresh bed for each staging and lets `drive` bring it to its moment. Converting to a
// shared pointer to void keeps the original deleter, so ~CentreBed still runs.
PageShot shot(std::function<void(QWidget&, CentreBed&)> drive)
{
    return {.stage = [drive](QWidget& window) {
                auto centre = std::make_shared<CentreBed>();
                drive(window, *centre);
                return std::shared_ptr<void>(centre);
            },
            .themes = {Brightness::light, Brightness::dark}};
}

// One initialiser registers the three shots at start-up; the returned true merely gives the
// constant a value.
const bool registered = [] {
    addPageShot(QStringLiteral("notifications"), QStringLiteral("groups"), shot([](QWidget& window, CentreBed& centre) {
        // Seeded before the page opens, so that these belong to the first page and not to the new
        // arrivals.
        centre.bed.seed(40);
        NotificationPage* page = centre.open(window);
        require(test::waitUntil([page] { return page->controller().itemCount() > 0; }), "the first page never came");
        // The socket connects after the first page has come, and the two messages are sent after
        // the connection stands. They then reach an open page that already has its list, which is
        // what puts them under "New".
        centre.bed.socket->connect();
        require(test::waitUntil([&centre] {
                    return dynamic_cast<const AppSocketConnected*>(centre.bed.socket->state().get()) != nullptr;
                }),
                "the bus never connected");
        auto& server = centre.bed.standin.server().notifications();
        server.notify(centre.bed.partnerId, standin::translatedText("Payment received", "Paiement reçu"),
                      standin::translatedText("<p>Your payment for order <b>S01042</b> went through. Thank you!</p>",
                                              "<p>Votre paiement de la commande <b>S01042</b> a bien été effectué. Merci !</p>"));
        server.notify(centre.bed.partnerId, standin::translatedText("Document processed", "Document traité"),
                      standin::translatedText("<p>Your proofread chapter is ready to download. The reviewer left notes on "
                                              "the methods section and two suggestions for the discussion, which you can "
                                              "read beside the text.</p>",
                                              "<p>Votre chapitre relu est prêt à être téléchargé. Le relecteur a laissé des "
                                              "notes sur la section des méthodes et deux suggestions pour la discussion, à "
                                              "lire à côté du texte.</p>"));
        // The count is checked first because front() on an empty list is undefined. With one of
        // the two arrived the group has size 1 and the wait goes on, so the picture cannot show
        // half of the pair.
        require(test::waitUntil([page] {
                    return page->controller().itemCount() > 0 && page->controller().items().front().messages.size() == 2
                        && page->controller().items().front().id == NotificationGroup::kArrivedId;
                }),
                "the new ones never came");
        centre.settled();
    }));
    addPageShot(QStringLiteral("notifications"), QStringLiteral("loading"), shot([](QWidget& window, CentreBed& centre) {
        centre.bed.seed(5);
        // The gate is in place before the page asks, as deliverNext() applies to the next answer
        // on that route. Keeping it in the bed lets the destructor open it.
        centre.heldPage = std::make_shared<standin::ReplyGate>();
        centre.bed.standin.server().routes().deliverNext(QStringLiteral("/api/mail/notifications"),
                                                         standin::Delivery::heldBy(centre.heldPage));
        NotificationPage* page = centre.open(window);
        require(test::waitUntil([&centre] { return centre.heldPage->waiting() == 1; }), "the first page was never asked for");
        auto* skeleton = qobject_cast<NotificationSkeleton*>(page->list()->placeholder());
        require(skeleton != nullptr, "no loading cards");
        require(test::waitUntil([skeleton] { return !skeleton->graphicsEffect(); }), "the loading cards never faded in");
        // The animation is paused and then set to a fixed point, so each run pictures the same
        // frame. Multiplying before dividing matters in whole numbers: 1000 * 2 / 5 is 400,
        // whereas 2 / 5 alone would be 0.
        skeleton->cycle().pause();
        skeleton->cycle().setCurrentTime(NotificationSkeleton::kCycleMs * 2 / 5);
    }));
    addPageShot(QStringLiteral("notifications"), QStringLiteral("empty"), shot([](QWidget& window, CentreBed& centre) {
        // Nothing is seeded here, so the account opens without notifications. The cast yields null
        // while another placeholder is up, and the wait goes on.
        NotificationPage* page = centre.open(window);
        // Shown and faded in: a view fading carries an opacity effect until its fade ends.
        require(test::waitUntil([page] {
                    QWidget* empty = qobject_cast<VNoContent*>(page->list()->placeholder());
                    return empty && !empty->graphicsEffect();
                }),
                "the empty view never showed");
    }));
    return true;
}();

} // namespace
} // namespace velmora::gallery
