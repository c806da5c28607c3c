// The video player page as a person meets it, over the scripted player and the stand-in's picture
// site: a playlist of five with the third playing, its long description expanded, the dialog at the
// end of the video, and the still picture with "Open in browser" where the player cannot play.

#include "page_shots.h"

#include "core/common/widgets/v_text_button.h"
#include "features/library/presentation/video/video_details.h"
#include "features/library/presentation/video/video_fallback.h"
#include "features/library/presentation/video/video_playlist_card.h"
#include "features/library/presentation/video/video_playlist_panel.h"

#include "async.h"
#include "video_player_bed.h"

#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// A text in both languages, kept as UTF-8 literals until say() picks one and decodes it.
struct Words {
    const char* english;
    const char* french;
};

bool isFrench(const QWidget& window)
{
    return window.locale().language() == QLocale::French;
}

// Decoding as UTF-8 matters for the French side, which holds accents and no-break spaces before
// its question marks and colons.
QString say(bool french, Words words)
{
    return QString::fromUtf8(french ? words.french : words.english);
}

// The five videos differ in title and address but share one description, long enough to give the
// expanded shot something to unfold. videoShot plays the entry at index 2, so the order of the
// titles decides which one is pictured.
std::vector<Video> course(bool french)
{
    const Words titles[] = {{"What is research?", "Qu'est-ce que la recherche\u00a0?"},
                            {"Choosing a research question", "Choisir une question de recherche"},
                            {"Qualitative or quantitative?", "Qualitatif ou quantitatif\u00a0?"},
                            {"Sampling explained", "L'échantillonnage expliqué"},
                            {"Ethics in practice", "L'éthique en pratique"}};
    const Words description{
        "<p>Two ways of asking a question of the world, and what each can answer. We compare interviews and "
        "surveys on one study, look at the kind of evidence each gives, and end with a short exercise: choose "
        "the method that fits your own research question, and say why in a few lines. The lesson closes with "
        "the mistakes students make most often when they mix both methods in one design, and how to avoid them "
        "in your proposal.</p>",
        "<p>Deux façons de poser une question au monde, et ce que chacune permet de répondre. Nous comparons "
        "entretiens et questionnaires sur une même étude, regardons le type de preuve de chacun, et finissons par "
        "un court exercice\u00a0: choisir la méthode qui convient à votre question de recherche, et dire pourquoi en "
        "quelques lignes. La leçon se termine par les erreurs les plus fréquentes quand on mêle les deux méthodes "
        "dans un même protocole, et la façon de les éviter dans votre projet.</p>"};
    std::vector<Video> videos;
    int number = 1;
    for (const Words& title : titles) {
        // The number rises after use, so the keys run from lesson1abcd to lesson5abcd and no two
        // entries share one. The third, lesson3abcd, is "Qualitative or quantitative?".
        videos.push_back(test::VideoPlayerBed::entry(QStringLiteral("lesson%1abcd").arg(number++), say(french, title),
                                                     say(french, description)));
    }
    return videos;
}

// The moments share one staging. Here playing adds no step, expanded and ended add one after the
// stills have come, and fallback changes the player before the page exists.
enum class Moment { playing, expanded, ended, fallback };

PageShot videoShot(Moment moment)
{
    // The bed is returned as a shared pointer to void, which still destroys it with its real type
    // once the last holder lets go. Until then the player and what it serves stay alive for the
    // picture.
    return {.stage =
                [moment](QWidget& window) -> std::shared_ptr<void> {
                    auto bed = std::make_shared<test::VideoPlayerBed>();
                    // Decided before push(), so the page finds the player's availability already
                    // settled when it is created.
                    bed->player->available = moment != Moment::fallback;
                    const bool french = isFrench(window);
                    const std::vector<Video> videos = course(french);
                    // The page receives the whole list together with the address of the third
                    // video, so the playlist has two entries before the current one and two after
                    // it.
                    auto* page = bed->push(window, test::VideoPlayerBed::arguments(
                                                       videos[2].url, videos,
                                                       say(french, {"Basics of Research Methodology",
                                                                    "Les bases de la méthodologie de recherche"})));
                    // A null page ends the check before the wait begins. Otherwise the shot goes
                    // on once the player has recorded a start, in the fallback moment too.
                    if (!page || !test::waitUntil([&] { return !bed->player->started.isEmpty(); })) {
                        throw std::runtime_error("video shot: the page never started its player");
                    }
                    QCoreApplication::processEvents();
                    const auto& cards = page->playlist()->cards();
                    // Stills arrive asynchronously, so a picture taken too early would show cards
                    // without them. The fallback moment also waits for its own large still, and
                    // checks the pointer first because that view may not be there yet.
                    if (!test::waitUntil([&] {
                            return std::all_of(cards.begin(), cards.end(), [](auto* card) { return card->hasStill(); }) &&
                                   (moment != Moment::fallback || (page->fallback() && page->fallback()->hasStill()));
                        })) {
                        throw std::runtime_error("video shot: the still pictures never came");
                    }
                    // The click comes after the stills, so the description unfolds on a page that
                    // is otherwise complete.
                    if (moment == Moment::expanded) {
                        VTextButton* toggle = page->details()->toggle();
                        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
                    }
                    if (moment == Moment::ended) {
                        // The scripted player is told to finish, so no real playing time passes.
                        // The dialog is looked up by object name at each poll, because it does not
                        // exist until the page reacts; being found is not enough, it must also be
                        // visible.
                        bed->player->finish();
                        if (!test::waitUntil([&] {
                                auto* dialog = window.findChild<QWidget*>(QStringLiteral("videoEndDialog"));
                                return dialog && dialog->isVisible();
                            })) {
                            throw std::runtime_error("video shot: the end dialog never opened");
                        }
                        // The barrier fades in.
                        QTest::qWait(300);
                    }
                    // Delivers what the click or the dialog left in the event queue before the
                    // picture is taken.
                    QCoreApplication::processEvents();
                    return bed;
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// Registration happens as these constants are initialised at start-up. videoShot sets no sizes, so
// the shots keep the default ones of PageShot.
const bool playlist = addPageShot(QStringLiteral("library_video"), QStringLiteral("playlist"), videoShot(Moment::playing));
const bool expanded = addPageShot(QStringLiteral("library_video"), QStringLiteral("expanded"), videoShot(Moment::expanded));
const bool ended = addPageShot(QStringLiteral("library_video"), QStringLiteral("ended"), videoShot(Moment::ended));
const bool fallback = addPageShot(QStringLiteral("library_video"), QStringLiteral("fallback"), videoShot(Moment::fallback));

} // namespace
} // namespace velmora::gallery
