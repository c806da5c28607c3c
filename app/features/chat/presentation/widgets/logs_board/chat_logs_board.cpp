/*
 * Switches between a countdown face and a running face, and fills the latter from socket frames.
 * takeState() hands the notifications to logs_, which answers with the places of new entries;
 * these wait in pending_ until insertPendingRows() turns them into rows, rebinds the changed ones,
 * places them and scrolls to the end. The header's source count and pictures come from the same
 * logs_. Rows are first made when the running face is needed, by buildRows(), and until then
 * frames update only logs_ and the header.
 */
#include "features/chat/presentation/widgets/logs_board/chat_logs_board.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/responsive/device_type.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/logs_board/chat_logs_row.h"
#include "features/chat/presentation/widgets/logs_board/pulsing_mark.h"
#include "features/chat/presentation/widgets/logs_board/row_entrance.h"
#include "l10n/l10n_helper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {
namespace {

// Shares of the window's height that the board takes, used by fitToWindow().
constexpr qreal kDesktopShare = 0.6;
constexpr qreal kNarrowShare = 0.45;
constexpr int kIndent = 40;
constexpr int kCountdownGap = 10;
constexpr int kDesktopCountdownPadding = 60;
constexpr int kNarrowCountdownPadding = 40;
constexpr int kAfterMark = 20;
constexpr int kBeforePictures = 16;
constexpr int kAfterHeader = 5;
constexpr int kListEnd = 20;
constexpr qreal kLinkIcon = 14;
constexpr std::chrono::milliseconds kRowsBudget{4};

// What row `index` of the list shows: the shown entry of that place, or nothing past them.
std::optional<ChatLogsRowContent> contentAt(const ResearchLogs& logs, const std::vector<int>& shown, int index)
{
    if (index >= int(shown.size())) {
        return std::nullopt;
    }
    // shown holds indexes into logs(), not entries, so the place in the list is looked up twice.
    const Json& log = logs.logs()[std::size_t(shown[std::size_t(index)])];
    // Only the last entry can be searching or typing. A new entry therefore also changes the
    // content of the row before it, which is why rebindRows() runs after insertions.
    const bool newest = index == int(shown.size()) - 1;
    const QString content = ResearchLogs::contentOf(log);
    ChatLogsRowContent row{.output = ResearchLogs::outputOf(log),
                           .report = ResearchLogs::isReport(log),
                           .older = !newest,
                           .searching = newest && content == QLatin1String("running_subquery_research")};
    if (content == QLatin1String("scraping_images")) {
        row.images = ResearchLogs::imagesOf(log);
    }
    row.typing = newest && row.report;
    return row;
}

} // namespace

ChatLogsBoard::ChatLogsBoard(Dependencies dependencies, QWidget* countdown, bool isCountingDown, QWidget* parent)
    : QWidget(parent),
      dependencies_(std::move(dependencies)),
      logs_(dependencies_.channelId),
      countingDown_(isCountingDown),
      faces_(new QStackedLayout(this)),
      countdownFace_(new QWidget(this)),
      countdown_(countdown),
      countdownMark_(new PulsingMark(dependencies_.timings.pulseHalfCycle, countdownFace_)),
      running_(new QWidget(this)),
      runningMark_(new PulsingMark(dependencies_.timings.pulseHalfCycle, running_)),
      header_(new QHBoxLayout),
      sources_(new QWidget(running_)),
      sourcesLabel_(new VLabel(QString(), appTheme(this).text.bodySmall, std::nullopt, sources_)),
      sourcesCount_(new VLabel(QString(), appTheme(this).text.bodySmall, std::nullopt, sources_)),
      pictures_(new QWidget(running_)),
      list_(new QScrollArea(running_))
{
    // Opaque, so nothing that moves inside repaints the conversation behind.
    setAutoFillBackground(true);
    // The height comes from fitToWindow(), so the layout around the board must not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* countdownColumn = new QVBoxLayout(countdownFace_);
    countdownColumn->setSpacing(0);
    countdownColumn->addStretch();
    auto* markLine = new QHBoxLayout;
    markLine->addStretch();
    markLine->addSpacing(kIndent);
    markLine->addWidget(countdownMark_);
    markLine->addStretch();
    countdownColumn->addLayout(markLine);
    countdownColumn->addSpacing(kCountdownGap);
    // The countdown is optional; one that is given becomes a child of its face.
    if (countdown_) {
        countdown_->setParent(countdownFace_);
        countdownColumn->addWidget(countdown_, 0, Qt::AlignHCenter);
    }
    countdownColumn->addStretch();

    auto* runningColumn = new QVBoxLayout(running_);
    runningColumn->setContentsMargins(kIndent, 0, 0, 0);
    runningColumn->setSpacing(0);
    header_->setContentsMargins(0, 0, 0, 0);
    header_->setSpacing(0);
    header_->addWidget(runningMark_);
    header_->addSpacing(kAfterMark);
    auto* sourcesLine = new QHBoxLayout(sources_);
    sourcesLine->setContentsMargins(0, 0, 0, 0);
    sourcesLine->setSpacing(tokens::spaceXs);
    auto* link = new VIcon(QStringLiteral("link"), kLinkIcon, ThemeColor(&ColorScheme::onSurface), sources_);
    hideFromAccessibility(link);
    sourcesLine->addWidget(link);
    sourcesLine->addWidget(sourcesLabel_);
    sourcesLine->addWidget(sourcesCount_);
    // Stays hidden until updateHeader() counts a source.
    sources_->hide();
    header_->addWidget(sources_);
    auto* picturesLine = new QHBoxLayout(pictures_);
    picturesLine->setContentsMargins(kBeforePictures, 0, 0, 0);
    pictures_->hide();
    header_->addWidget(pictures_);
    header_->addStretch();
    runningColumn->addLayout(header_);
    runningColumn->addSpacing(kAfterHeader);

    list_->setFrameShape(QFrame::NoFrame);
    // The rows are placed here, one under the other, each as tall as its text at the list's width
    // (placeRows): a burst of notices moves only the rows it adds.
    list_->setWidgetResizable(false);
    // With the automatic resizing off, the rows learn of a new list width only through
    // eventFilter().
    list_->viewport()->installEventFilter(this);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget;
    rows->setAutoFillBackground(true);
    list_->setWidget(rows);
    runningColumn->addWidget(list_, 1);

    faces_->addWidget(countdownFace_);
    faces_->addWidget(running_);
    faces_->setCurrentWidget(countingDown_ ? countdownFace_ : running_);

    follow_.setStartValue(0.0);
    follow_.setEndValue(1.0);
    follow_.setDuration(int(dependencies_.timings.follow.count()));
    follow_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&follow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Towards the end as it stands now: the list may have grown since the move began.
        QScrollBar* bar = list_->verticalScrollBar();
        // Starting at 100 with the end at 300, half way gives 200; if the end has moved to 500 by
        // then, it gives 300.
        bar->setValue(followFrom_ + qRound((bar->maximum() - followFrom_) * value.toReal()));
    });

    keepTranslated(this, [this](const AppLocalizations& texts) {
        sourcesLabel_->setText(texts.chat().chatLogsSourcesFound());
        setAccessibleName(texts.chat().chatLogsBoard());
        updateHeader();
    });

    // Comes before the socket is bound, because takeState() passes insertions on only once the
    // list is built.
    if (!countingDown_) {
        buildRows();
    }
    // The frame current now is the one that made the screen show the board.
    dependencies_.socket->bind(this, [this](const AppSocketCubit::StatePtr& state) { takeState(state); });
}

ChatLogsBoard::~ChatLogsBoard() = default;

// The rows are built the first time the countdown ends. Going back to the countdown later keeps
// them, and new entries are still added to them meanwhile.
void ChatLogsBoard::setCountingDown(bool countingDown)
{
    if (countingDown == countingDown_) {
        return;
    }
    countingDown_ = countingDown;
    faces_->setCurrentWidget(countingDown_ ? countdownFace_ : running_);
    if (!countingDown_ && !listBuilt_) {
        buildRows();
    }
}

PulsingMark* ChatLogsBoard::mark() const
{
    return countingDown_ ? countdownMark_ : runningMark_;
}

QVariantAnimation* ChatLogsBoard::entrance() const
{
    return entrance_ ? &entrance_->animation() : nullptr;
}

QString ChatLogsBoard::sourcesText() const
{
    return sourcesLabel_->text() + QLatin1Char(' ') + sourcesCount_->text();
}

// States other than a new message are ignored, and so is a message from which logs_ takes nothing.
// An element without a value adds no row, but the header and the existing rows are still
// refreshed.
void ChatLogsBoard::takeState(const AppSocketCubit::StatePtr& state)
{
    const auto* frame = dynamic_cast<const AppSocketNewMessage*>(state.get());
    if (!frame) {
        return;
    }
    const std::vector<std::optional<int>> inserted = logs_.takeFrame(frame->notifications);
    if (inserted.empty()) {
        return;
    }
    for (const std::optional<int>& row : inserted) {
        // The list takes insertions only while it is on screen; it starts from the shown entries.
        if (row && listBuilt_) {
            pending_.push_back(*row);
        }
    }
    updateHeader();
    queueRows();
}

void ChatLogsBoard::queueRows()
{
    // The flag keeps at most one timer waiting, however many frames arrive before it fires.
    if (!rowsQueued_) {
        rowsQueued_ = true;
        // After the frames the bus has waiting, so a burst of notices is laid out once.
        QTimer::singleShot(0, this, &ChatLogsBoard::insertPendingRows);
    }
}

// Makes waiting rows until the time budget is used up, then queues itself again for the rest. It
// also runs with nothing pending, in which case it only refreshes the rows there are.
void ChatLogsBoard::insertPendingRows()
{
    // Cleared first, so that queueRows() at the end can set a new timer.
    rowsQueued_ = false;
    QElapsedTimer spent;
    spent.start();
    ChatLogsRow* newest = nullptr;
    // The lowest place touched; rows above it keep their geometry. Adding at place 10 also turns
    // row 9 into an older one, so rebindRows() returns 9 at the latest and placing starts there.
    int first = rowCount();
    std::size_t done = 0;
    // A burst is made over several turns, a few milliseconds each, so no frame waits for all of it.
    while (done < pending_.size() && (done == 0 || spent.elapsed() < kRowsBudget.count())) {
        const int at = pending_[done++];
        newest = insertRow(at);
        first = std::min(first, at);
    }
    // Removed only after the loop, in one go; the places left over keep their order for the next
    // turn.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
    placeRows(std::min(first, rebindRows()));
    // Of the rows made in one turn only the last gets an entrance, and it replaces one that may
    // still be running.
    if (newest && isVisible()) {
        delete entrance_;
        entrance_ = new RowEntrance(newest, dependencies_.timings.entrance);
    }
    followToEnd();
    if (!pending_.empty()) {
        queueRows();
    }
    emit rowsChanged();
}

// `at` must lie between 0 and rowCount(). The row is not positioned here; the caller does that
// with placeRows() when all its insertions are done.
ChatLogsRow* ChatLogsBoard::insertRow(int at)
{
    auto* row = new ChatLogsRow(dependencies_.images, list_->widget());
    rows_.insert(rows_.begin() + at, row);
    // Its text laid out now, within the turn's time.
    row->bind(contentAt(logs_, logs_.shown(), at));
    row->heightForWidth(rowWidth());
    return row;
}

// Compares each row with what its place should show now and binds only those that differ. Returns
// the first changed place, or rowCount() when none changed, so that the caller can place rows from
// there.
int ChatLogsBoard::rebindRows()
{
    const std::vector<int> shown = logs_.shown();
    int firstChanged = rowCount();
    for (int i = 0; i < rowCount(); ++i) {
        ChatLogsRow* row = rows_[std::size_t(i)];
        const std::optional<ChatLogsRowContent> content = contentAt(logs_, shown, i);
        if (row->content() != content) {
            row->bind(content);
            firstChanged = std::min(firstChanged, i);
        }
    }
    return firstChanged;
}

int ChatLogsBoard::rowWidth() const
{
    // Leaves a margin on the right; the lower bound keeps the width positive while the list is
    // still narrower than that margin.
    return std::max(1, list_->viewport()->width() - int(tokens::spaceLg));
}

// Stacks the rows from `from` down, trusting the geometry of those above. Hidden rows take no
// space and are passed over. With `from` equal to rowCount() no row moves and only the content
// height is set again.
void ChatLogsBoard::placeRows(int from)
{
    const int width = rowWidth();
    int top = 0;
    for (int i = from - 1; i >= 0; --i) {
        if (!rows_[std::size_t(i)]->isHidden()) {
            // QRect::bottom() is the last pixel inside: a row at 0 with height 30 has bottom 29,
            // so the next starts at 30.
            top = rows_[std::size_t(i)]->geometry().bottom() + 1;
            break;
        }
    }
    for (int i = from; i < rowCount(); ++i) {
        ChatLogsRow* row = rows_[std::size_t(i)];
        if (!row->isHidden()) {
            row->setGeometry(0, top, width, row->heightForWidth(width));
            top += row->height();
        }
    }
    int bottom = 0;
    for (int i = rowCount() - 1; i >= 0; --i) {
        if (!rows_[std::size_t(i)]->isHidden()) {
            bottom = rows_[std::size_t(i)]->geometry().bottom() + 1;
            break;
        }
    }
    // The scroll range follows from this size, so it has to be set before followToEnd().
    list_->widget()->resize(list_->viewport()->width(), bottom + kListEnd);
}

void ChatLogsBoard::buildRows()
{
    // From here on takeState() queues new places; the entries that came earlier are covered by the
    // loop over the shown ones.
    listBuilt_ = true;
    const int count = int(logs_.shown().size());
    for (int i = rowCount(); i < count; ++i) {
        insertRow(i);
    }
    // rebindRows() is called for its effect. Its result is never below 0, so all rows are placed.
    placeRows(std::min(0, rebindRows()));
    followToEnd();
    emit rowsChanged();
}

void ChatLogsBoard::updateHeader()
{
    const int found = logs_.sourcesFound();
    sources_->setVisible(found > 0);
    sourcesCount_->setText(QString::number(found));
    const QStringList images = logs_.headerImages();
    // Runs with each frame that logs_ takes something from, so the pictures are rebuilt only when
    // their addresses differ.
    if (images == headerImages_) {
        return;
    }
    headerImages_ = images;
    // Deleting the widget also takes it out of the layout, which leaves room for its successor.
    delete headerPictures_;
    headerPictures_ = nullptr;
    pictures_->setVisible(!images.isEmpty());
    if (!images.isEmpty()) {
        headerPictures_ = new VOverlappingAvatar(images, dependencies_.images, {}, pictures_);
        pictures_->layout()->addWidget(headerPictures_);
    }
}

void ChatLogsBoard::followToEnd()
{
    if (!list_->isVisible()) {
        return;
    }
    // Each call restarts the move from the present scroll value, so rows arriving in quick
    // succession extend it without a jump back.
    followFrom_ = list_->verticalScrollBar()->value();
    follow_.stop();
    follow_.start();
}

// In a window 1000 high the board is 600 on a desktop device and 450 otherwise. The padding of the
// countdown face depends on the device in the same way.
void ChatLogsBoard::fitToWindow()
{
    const QWidget* frame = window();
    const qreal share = isDesktopDevice(this) ? kDesktopShare : kNarrowShare;
    setFixedHeight(qRound(frame->height() * share));
    const int padding = isDesktopDevice(this) ? kDesktopCountdownPadding : kNarrowCountdownPadding;
    countdownFace_->layout()->setContentsMargins(padding, padding, padding, padding);
}

QSize ChatLogsBoard::sizeHint() const
{
    // Reports the height set by fitToWindow() in place of the one the contents would ask for.
    return {QWidget::sizeHint().width(), height()};
}

bool ChatLogsBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        fitToWindow();
    } else if (watched == list_->viewport() && event->type() == QEvent::Resize) {
        // A new width changes how the texts wrap and so every row's height; all are placed again
        // from the top.
        placeRows(0);
    }
    // The events are only observed and still reach the window and the viewport.
    return QWidget::eventFilter(watched, event);
}

void ChatLogsBoard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is looked up at each showing because the board may have been moved to another
    // one; the filter then leaves the old window, so that only the current one resizes the board.
    if (window() != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    fitToWindow();
}

} // namespace velmora
