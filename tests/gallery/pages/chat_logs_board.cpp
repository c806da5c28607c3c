// The research progress board as the conversation screen shows it under the newest message, over an
// in-process stand-in whose assistant runs a real research request: the countdown before the request
// leaves, the run under way with its sources and pictures, and the report being written.

#include "page_shots.h"

#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/services/images/image_loader.h"
#include "core/theme/tokens.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"
#include "features/chat/presentation/widgets/logs_board/chat_countdown_face.h"
#include "features/chat/presentation/widgets/logs_board/chat_logs_board.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "discuss/assistant.h"

#include <QHBoxLayout>
#include <QTemporaryDir>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Ends the shot with the step that was not reached, so that a board in some other state is not
// rendered under this name.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("research board shot: ") + what);
    }
}

struct BoardBed {
    test::ChatRoomTestbed chat;
    // A new folder for each bed, so pictures are fetched anew and none is left over from an
    // earlier staging.
    QTemporaryDir pictureCache;
    std::shared_ptr<ImageLoader> images =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = chat.service, .cacheFolder = pictureCache.path()});
    // Set by open() and owned by the window through its layout; the methods below it rely on
    // open() having run.
    ChatLogsBoard* board = nullptr;

    ~BoardBed() { chat.standin.server().assistant().release(); }

    // The board at the foot of the window, where the newest message stands, in the list's width.
    void open(QWidget& window, bool countingDown)
    {
        // Connected before the board is made and before anything is asked, so the notifications of
        // a run have a socket to arrive on.
        test::await(chat.socket->connect());
        auto* line = new QHBoxLayout;
        // The countdown face, starting at 3, is made just for a board that is counting down;
        // otherwise the board gets none.
        board = new ChatLogsBoard({.socket = chat.socket, .images = images, .channelId = chat.botChannel()},
                                  countingDown ? new ChatCountdownFace(3) : nullptr, countingDown);
        board->setMaximumWidth(int(tokens::contentMedium));
        line->addWidget(board);
        // Relies on the window's layout being a box layout, which the stage is promised as a
        // column. The stretch added first takes the free height and pushes the board to the foot.
        auto* column = static_cast<QBoxLayout*>(window.layout());
        column->addStretch();
        column->addLayout(line);
    }

    void askForResearch()
    {
        const auto agents = test::await(chat.repository->getAgents(true));
        require(agents.has_value(), "the agents never came");
        Json research;
        for (const ChatAgent& agent : *agents) {
            if (agent.slug == QLatin1String("research")) {
                research = agent.id;
            }
        }
        const Json post{{"body", "What is a cohort study?"}, {"message_type", "comment"},
                        {"subtype_xmlid", "mail.mt_comment"}, {"parent_id", nullptr},
                        {"attachment_ids", Json::array()}, {"agent_type_id", research},
                        {"action_type", nullptr}, {"selected_article_ids", nullptr},
                        {"temp_message_id", 1}, {"resend_message_id", nullptr}};
        ChatRemoteDataSourceImpl remote(chat.service);
        test::await(remote.sendMessage(Json::array(), chat.botChannel(), Json::object(), post));
    }

    // Every picture in and every row in its place.
    void waitUntilSettled() const
    {
        // The header pictures must exist first: until then the loop below could find nothing to
        // check and call the board settled at once. Rows waiting to appear, a running entrance and
        // a moving follow animation each keep the wait going.
        require(test::waitUntil([this] {
                    if (!board->headerPictures() || board->hasPendingRows() || board->entrance()
                        || board->follow().state() != QAbstractAnimation::Stopped) {
                        return false;
                    }
                    for (const VOverlappingAvatar* pictures : board->findChildren<VOverlappingAvatar*>()) {
                        for (int i = 0; i < pictures->circles(); ++i) {
                            // Loading is the one status that holds the picture back, so an image
                            // that failed does not block the shot.
                            if (pictures->status(i) == ViewImage::Status::loading) {
                                return false;
                            }
                        }
                    }
                    return true;
                }),
                "the board never settled");
    }
};

// Makes a new bed, and so a new run of the assistant, for each staging. No sizes are given, so the
// two defaults of PageShot apply.
PageShot shot(std::function<void(BoardBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<BoardBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// No question is sent, so the board stays in the countdown before the request.
const bool countdown = addPageShot(QStringLiteral("chat_room"), QStringLiteral("board_countdown"),
                                   shot([](BoardBed& bed, QWidget& window) { bed.open(window, true); }));

const bool running = addPageShot(QStringLiteral("chat_room"), QStringLiteral("board_running"), shot([](BoardBed& bed, QWidget& window) {
    bed.open(window, false);
    // The stopping point is set before the question is sent; set afterwards, the run might already
    // have passed it.
    bed.chat.standin.server().assistant().holdAfter("scraping_images");
    bed.askForResearch();
    // Waits for the pictures to be known before waiting for them to load, so a failure tells which
    // of the two steps was missed.
    require(test::waitUntil([&bed] { return !bed.board->logs().headerImages().isEmpty(); }), "the run never gathered pictures");
    bed.waitUntilSettled();
}));

const bool report = addPageShot(QStringLiteral("chat_room"), QStringLiteral("board_report"), shot([](BoardBed& bed, QWidget& window) {
    bed.open(window, false);
    // The run stops once the report is written, before the answer would take the board away.
    bed.chat.standin.server().assistant().holdAfter("report_written");
    bed.askForResearch();
    // Looks through the notifications in the socket's state for the one whose message payload has
    // the content "report_written". Missing keys fall back to empty values, so notifications
    // without them count as no match, and `written ||` keeps an early match from being undone by a
    // later notification.
    require(test::waitUntil([&bed] {
                bool written = false;
                AppSocketCubit::forEachNotification(bed.chat.socket->state(), [&written](const Json& notification) {
                    written = written || notification.value("message", Json::object()).value("payload", Json::object()).value("content", "") == "report_written";
                });
                return written;
            }),
            "the report was never written");
    // The notification can arrive before the board has finished showing it, so the rows and
    // pictures are waited for as well.
    bed.waitUntilSettled();
}));

} // namespace
} // namespace velmora::gallery
