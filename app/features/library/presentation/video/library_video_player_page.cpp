/*
 * Runs the page that plays a video and moves between the entries of a playlist. The constructor
 * builds the body and defers prepare(), which turns the start address into a video id and hands it
 * to startPlayer(), or reports a failure and pops the page. The currentVideoUrl_, currentIndex_
 * and currentVideo_ fields describe what is shown; playEntry() changes them together and refresh()
 * copies them to the details, playlist, pill, fallback and title. One player view moves between
 * slot_ and the full-screen holder. The body has no layout of its own, so placeBody() sets its
 * geometry whenever it is resized or shown.
 */
#include "features/library/presentation/video/library_video_player_page.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/video/video_details.h"
#include "features/library/presentation/video/video_end_dialog.h"
#include "features/library/presentation/video/video_fallback.h"
#include "features/library/presentation/video/video_playlist_panel.h"
#include "features/library/presentation/video/video_position_pill.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/platform/video_player.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The player keeps to half the body's height, so the details and the playlist stay in view.
constexpr qreal kPlayerShare = 0.5;
constexpr int kMaxColumn = 1280;

} // namespace

LibraryVideoPlayerPage::LibraryVideoPlayerPage(VideoPlayerArguments arguments, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("videoPlayerPage"));
    currentVideoUrl_ = arguments_.videoUrl;
    // The first entry with the start address wins. When none matches, or the list is empty, the
    // video is put together from the arguments' own title and description.
    const auto start = std::find_if(arguments_.videos.begin(), arguments_.videos.end(),
                                    [this](const Video& video) { return video.url == arguments_.videoUrl; });
    if (start == arguments_.videos.end()) {
        currentIndex_ = 0;
        currentVideo_ = Video{.url = arguments_.videoUrl,
                              .title = arguments_.title,
                              .description = arguments_.description.value_or(QString()),
                              .id = std::nullopt};
    } else {
        currentIndex_ = int(start - arguments_.videos.begin());
        currentVideo_ = *start;
    }

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("videoPlayerBody"));
    // The body is sized from outside this class, so its own resize and show events are what
    // trigger placeBody().
    body_->installEventFilter(this);
    slot_ = new QWidget(body_);
    slot_->setObjectName(QStringLiteral("videoPlayerSlot"));
    auto* slotLayout = new QVBoxLayout(slot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(body_);
    scroll_->setObjectName(QStringLiteral("videoDetailsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* room = new QWidget;
    auto* roomLayout = new QVBoxLayout(room);
    // The panel lies over the lower end of the scroll area. This margin lets the last lines of a
    // long description scroll up clear of it.
    roomLayout->setContentsMargins(0, 0, 0, several() ? kPlaylistRoom : 0);
    details_ = new VideoDetails(several(), room);
    roomLayout->addWidget(details_);
    scroll_->setWidget(room);
    // QScrollArea::setWidget() turns the widget's background filling on, so both calls must follow
    // it for the page behind to show through.
    scroll_->viewport()->setAutoFillBackground(false);
    room->setAutoFillBackground(false);

    if (several()) {
        playlist_ = new VideoPlaylistPanel(
            {.playlist = arguments_.videos, .images = dependencies_.images, .stillPicture = dependencies_.stillPicture}, body_);
        connect(playlist_, &VideoPlaylistPanel::chosen, this, &LibraryVideoPlayerPage::playEntry);
        // An expanded description takes the playlist's space; collapsing it brings the panel back.
        connect(details_, &VideoDetails::expandedChanged, this, [this](bool expanded) { playlist_->setVisible(!expanded); });
        appBarPosition_ = new VideoPositionPill(VideoPositionPill::Look::surface);
        appBarPosition_->setObjectName(QStringLiteral("appBarPosition"));
    }

    VLayoutOptions options;
    // A function rather than a fixed string, because the title changes with the entry;
    // refreshTitle() in refresh() asks for it to be taken anew.
    options.title = [this](const AppLocalizations&) { return shownTitle(); };
    if (appBarPosition_) {
        options.actions = {appBarPosition_};
    }
    options.bodyPaddingOff = true;
    options.alignment = {};
    options.connectivity = dependencies_.connectivity;
    layout_ = new VLayout(body_, std::move(options));

    fullScreenHolder_ = new QWidget;
    fullScreenHolder_->setObjectName(QStringLiteral("videoFullScreen"));
    auto* holderLayout = new QVBoxLayout(fullScreenHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    leaveFullScreenKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), fullScreenHolder_);
    // Escape acts just while the focus is on the holder or something inside it, which is why
    // enterFullScreen() focuses the view.
    leaveFullScreenKey_->setContext(Qt::WidgetWithChildrenShortcut);
    // The player is told first and may answer with fullScreenLeft. Whichever call to
    // leaveFullScreen() comes second finds fullScreen_ false and returns.
    connect(leaveFullScreenKey_, &QShortcut::activated, this, [this] {
        if (dependencies_.player) {
            dependencies_.player->leaveFullScreen();
        }
        leaveFullScreen();
    });

    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(layout_);
    stack_->addWidget(fullScreenHolder_);

    // Registered after the widgets are built, since refresh() uses details_ and layout_ without a
    // null check.
    keepTranslated(this, [this](const AppLocalizations&) { refresh(); });
    // The start address is checked once the page stands in its window, so a failure's toast and
    // pop reach the router it was pushed on.
    QTimer::singleShot(0, this, &LibraryVideoPlayerPage::prepare);
}

LibraryVideoPlayerPage::~LibraryVideoPlayerPage()
{
    // The window outlives a page embedded in it, so it must not be left in full screen. A page
    // that is its own window has nothing to restore.
    if (fullScreen_ && window() != this) {
        window()->setWindowState(windowStateBefore_);
    }
    // The player is shared and may live on after the page, so it is released here, provided it
    // gave a view that still exists.
    if (dependencies_.player && view_) {
        dependencies_.player->release();
    }
}

// The entry's own title comes first; the one passed with the arguments fills in for an entry
// without a title. shownDescription() follows the same order.
QString LibraryVideoPlayerPage::shownTitle() const
{
    return currentVideo_.title.isEmpty() ? arguments_.title : currentVideo_.title;
}

QString LibraryVideoPlayerPage::shownDescription() const
{
    return currentVideo_.description.isEmpty() ? arguments_.description.value_or(QString()) : currentVideo_.description;
}

QString LibraryVideoPlayerPage::positionText() const
{
    // The index counts from 0 and the text from 1: index 2 in a list of 5 gives 3 and 5.
    return l10n(this).library().libraryVideoPosition(currentIndex_ + 1, int(arguments_.videos.size()));
}

VideoFallback* LibraryVideoPlayerPage::fallback() const
{
    // isHidden() asks whether the widget itself was hidden, so the answer does not depend on the
    // page being on screen yet.
    return fallback_ && !fallback_->isHidden() ? fallback_.data() : nullptr;
}

int LibraryVideoPlayerPage::detailsBottomPadding() const
{
    return scroll_->widget()->layout()->contentsMargins().bottom();
}

// Checks the address in two steps, each with its own message: an empty one, then one that yields
// no video id. Playback starts after both have passed.
void LibraryVideoPlayerPage::prepare()
{
    const LibraryTexts& texts = l10n(this).library();
    if (arguments_.videoUrl.isEmpty()) {
        fail(texts.libraryVideoUrlMissing());
        return;
    }
    const std::optional<QString> id = youtubeVideoId(arguments_.videoUrl);
    if (!id) {
        fail(texts.libraryVideoUrlInvalid());
        return;
    }
    startPlayer(*id);
}

void LibraryVideoPlayerPage::fail(const QString& message)
{
    // Nothing of the page is drawn, and nothing played.
    layout_->hide();
    helpers::notifyUser(this, message, {.type = FlushBarType::error});
    // The message is raised before the pop, while this page can still serve as its context.
    if (AppRouter* router = AppRouter::of(this)) {
        router->pop();
    }
}

void LibraryVideoPlayerPage::startPlayer(const QString& videoId)
{
    const std::shared_ptr<VideoPlayer>& player = dependencies_.player;
    if (!player) {
        showFallback();
        return;
    }
    // Connected before start(), so that a signal sent while the player is starting is not missed.
    connect(player.get(), &VideoPlayer::ended, this, &LibraryVideoPlayerPage::onEnded);
    connect(player.get(), &VideoPlayer::fullScreenEntered, this, &LibraryVideoPlayerPage::enterFullScreen);
    connect(player.get(), &VideoPlayer::fullScreenLeft, this, &LibraryVideoPlayerPage::leaveFullScreen);
    connect(player.get(), &VideoPlayer::unavailable, this, &LibraryVideoPlayerPage::showFallback);
    // view_ is a QPointer, so it turns null by itself if the view is destroyed elsewhere; later
    // code tests it before use.
    view_ = player->start(videoId, slot_);
    if (!view_) {
        showFallback();
        return;
    }
    view_->setAccessibleName(l10n(this).library().libraryVideoPlayer());
    slot_->layout()->addWidget(view_);
}

// Puts the fallback in the view's place, and may run again later because unavailable can arrive at
// any time. Full screen is left first, as that moves the view back to slot_ and makes the page
// visible again. The fallback is created once and then reused; refresh() gives it the current
// address and picture.
void LibraryVideoPlayerPage::showFallback()
{
    if (fullScreen_) {
        leaveFullScreen();
    }
    if (view_) {
        view_->hide();
    }
    if (!fallback_) {
        fallback_ = new VideoFallback(dependencies_.images, slot_);
        slot_->layout()->addWidget(fallback_);
    }
    fallback_->show();
    refresh();
}

// Reads the current fields and changes none of them, so callers must set those first. Showing the
// video also collapses an expanded description, and the signal from that makes the playlist
// visible again.
void LibraryVideoPlayerPage::refresh()
{
    const QString position = positionText();
    details_->showVideo(shownTitle(), position, shownDescription());
    if (appBarPosition_) {
        appBarPosition_->setText(position);
    }
    if (playlist_) {
        playlist_->setCurrent(currentIndex_, position);
    }
    if (fallback_) {
        const std::optional<QString> id = youtubeVideoId(currentVideoUrl_);
        fallback_->showVideo(currentVideoUrl_, id ? dependencies_.stillPicture(*id) : QUrl());
    }
    layout_->refreshTitle();
}

// Switches to another entry in a fixed order: check the position, skip the address already
// playing, obtain the id, and only then change the fields. An entry without a valid id therefore
// leaves the current video and its texts as they were.
void LibraryVideoPlayerPage::playEntry(int position)
{
    if (position < 0 || position >= int(arguments_.videos.size())) {
        return;
    }
    const Video& entry = arguments_.videos[std::size_t(position)];
    if (entry.url == currentVideoUrl_) {
        return;
    }
    const std::optional<QString> id = youtubeVideoId(entry.url);
    if (!id) {
        helpers::notifyUser(this, l10n(this).library().libraryVideoEntryInvalid(), {.type = FlushBarType::error});
        return;
    }
    currentVideoUrl_ = entry.url;
    currentIndex_ = position;
    currentVideo_ = entry;
    refresh();
    // Without a view there is nothing to load; refresh() has already pointed the fallback, if
    // there is one, at the new entry.
    if (dependencies_.player && view_) {
        dependencies_.player->load(*id);
    }
}

void LibraryVideoPlayerPage::onEnded()
{
    // In a list of three, indexes 0 and 1 have a next video and index 2 has none. An empty list
    // has none either, as 0 < -1 is false.
    const bool hasNext = currentIndex_ < int(arguments_.videos.size()) - 1;
    // The page is the context of the connection, so the answer is dropped if the page is destroyed
    // while the dialog is open.
    QCoro::connect(askAtVideoEnd(this, hasNext), this, [this](VideoEndChoice choice) {
        switch (choice) {
        case VideoEndChoice::close:
            if (AppRouter* router = AppRouter::of(this)) {
                router->pop();
            }
            break;
        case VideoEndChoice::replay:
            if (dependencies_.player) {
                dependencies_.player->seekTo(0);
                dependencies_.player->play();
            }
            break;
        case VideoEndChoice::next:
            // The index is read when the answer arrives, not when the dialog opened, and
            // playEntry() checks its range.
            playEntry(currentIndex_ + 1);
            break;
        }
    });
}

void LibraryVideoPlayerPage::enterFullScreen()
{
    // A second entry would store the full-screen state as the one to return to, so it is refused.
    if (fullScreen_ || !view_) {
        return;
    }
    fullScreen_ = true;
    // Adding the view to the other layout gives it a new parent. The same view goes on, with no
    // second start of the player.
    fullScreenHolder_->layout()->addWidget(view_);
    stack_->setCurrentWidget(fullScreenHolder_);
    view_->setFocus();
    if (window() != this) {
        windowStateBefore_ = window()->windowState();
        // The flag is added to the present state, so a maximized window keeps that flag and
        // returns to it afterwards.
        window()->setWindowState(windowStateBefore_ | Qt::WindowFullScreen);
    }
}

// Reached from the Escape shortcut, the player's signal and showFallback(), so it has to tolerate
// repeated calls. It undoes enterFullScreen(): view back in slot_, page on top, window state
// restored, body placed again.
void LibraryVideoPlayerPage::leaveFullScreen()
{
    if (!fullScreen_) {
        return;
    }
    fullScreen_ = false;
    if (view_) {
        slot_->layout()->addWidget(view_);
    }
    stack_->setCurrentWidget(layout_);
    if (window() != this) {
        window()->setWindowState(windowStateBefore_);
    }
    placeBody();
}

bool LibraryVideoPlayerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == body_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        placeBody();
    }
    // The event is observed, not consumed, so the body still handles its own resize and show.
    return QWidget::eventFilter(watched, event);
}

// Fits a 16:9 player into the column and half the height. A 1600 x 900 body gives a 1280 column
// and a player height of 720, above the limit of 450, so the player becomes 800 x 450 at x = 400.
// The details start at y = 450, x = 160. In a 600 x 900 body the height is 337, under the limit,
// and the full column width stays.
void LibraryVideoPlayerPage::placeBody()
{
    const QSize area = body_->size();
    const int column = std::min(area.width(), kMaxColumn);
    int playerWidth = column;
    int playerHeight = playerWidth * 9 / 16;
    const int most = int(area.height() * kPlayerShare);
    if (playerHeight > most) {
        playerHeight = most;
        playerWidth = playerHeight * 16 / 9;
    }
    const int left = (area.width() - column) / 2;
    slot_->setGeometry((area.width() - playerWidth) / 2, 0, playerWidth, playerHeight);
    scroll_->setGeometry(left, playerHeight, column, area.height() - playerHeight);
    if (playlist_) {
        // The panel spans the whole body width while its content keeps to the column. It overlaps
        // the scroll area, so it is raised above it.
        const int panelHeight = playlist_->sizeHint().height();
        playlist_->setContentWidth(column);
        playlist_->setGeometry(0, area.height() - panelHeight, area.width(), panelHeight);
        playlist_->raise();
    }
}

} // namespace velmora
