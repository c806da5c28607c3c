#pragma once

#include "core/common/cubits/app_socket_cubit.h"
#include "features/chat/presentation/widgets/logs_board/research_logs.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QStackedLayout;

namespace velmora {

class ChatLogsRow;
class ImageLoader;
class PulsingMark;
class RowEntrance;
class VLabel;
class VOverlappingAvatar;

// The live board of an assistant conversation while the assistant works on a request: during the
// send countdown a pulsing mark over the screen's countdown view, then the research run's progress
// notices as they come over the bus, each sliding in, under a header with the sources found and the
// pictures gathered. Once the report begins, its rows alone are listed; the report's newest row has a
// typing indicator under it.
//
// The conversation screen makes one board when the assistant's work starts (for its conversation,
// with the bus, the image loader and the countdown view) and removes it when the work ends: what the
// board gathered goes with it. It walks the bus frame current when made and every later one, once
// each, and keeps the notices of its conversation and those naming none.
//
// It is as tall as 60 % of its window on a desktop-sized window, 45 % on a narrower one.
class ChatLogsBoard final : public QWidget {
    Q_OBJECT
public:
    struct Timings {
        std::chrono::milliseconds pulseHalfCycle{500};
        // A new row sliding in, and the list following it to its end.
        std::chrono::milliseconds entrance{300};
        std::chrono::milliseconds follow{300};
    };

    struct Dependencies {
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<ImageLoader> images;
        // The conversation whose research this board shows.
        std::optional<qint64> channelId;
        Timings timings = {};
    };

    // `countdown` is the screen's countdown view, shown while counting down; the board takes it.
    ChatLogsBoard(Dependencies dependencies, QWidget* countdown, bool isCountingDown, QWidget* parent = nullptr);
    ~ChatLogsBoard() override;

    // The screen's countdown started or ended; what was gathered stays.
    void setCountingDown(bool countingDown);
    bool isCountingDown() const { return countingDown_; }

    const ResearchLogs& logs() const { return logs_; }

    // The list's rows, as many as were inserted; rows past the shown entries draw nothing.
    int rowCount() const { return int(rows_.size()); }
    ChatLogsRow* row(int index) const { return rows_.at(std::size_t(index)); }
    QScrollArea* list() const { return list_; }
    // The header: the sources count (hidden while none was found) and the pictures (none without).
    QWidget* sources() const { return sources_; }
    QString sourcesText() const;
    VOverlappingAvatar* headerPictures() const { return headerPictures_; }
    PulsingMark* mark() const;
    // The newest row's entrance while it runs; none otherwise.
    QVariantAnimation* entrance() const;
    QVariantAnimation& follow() { return follow_; }
    // Notices were taken whose rows are still to be made (in the next turns of the event loop).
    bool hasPendingRows() const { return rowsQueued_; }

    QSize sizeHint() const override;

signals:
    // Rows were inserted or changed what they show.
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeState(const AppSocketCubit::StatePtr& state);
    void queueRows();
    void insertPendingRows();
    ChatLogsRow* insertRow(int at);
    // Binds every row to what it shows now; returns the first row that changed (the count if none).
    int rebindRows();
    void buildRows();
    int rowWidth() const;
    // Places the rows from `from` on, under the one before, and sizes the list to its rows.
    void placeRows(int from);
    void updateHeader();
    void followToEnd();
    void fitToWindow();

    Dependencies dependencies_;
    ResearchLogs logs_;
    bool countingDown_;
    QStackedLayout* faces_;
    QWidget* countdownFace_;
    QWidget* countdown_;
    PulsingMark* countdownMark_;
    QWidget* running_;
    PulsingMark* runningMark_;
    QHBoxLayout* header_;
    QWidget* sources_;
    VLabel* sourcesLabel_;
    VLabel* sourcesCount_;
    QWidget* pictures_;
    VOverlappingAvatar* headerPictures_ = nullptr;
    QStringList headerImages_;
    QScrollArea* list_;
    std::vector<ChatLogsRow*> rows_;
    // Rows the list is owed, each at its place as it was taken; made in the next turns.
    std::vector<int> pending_;
    bool rowsQueued_ = false;
    // The list was shown since the countdown ended: rows are inserted from then on.
    bool listBuilt_ = false;
    QPointer<RowEntrance> entrance_;
    QVariantAnimation follow_;
    int followFrom_ = 0;
    QPointer<QWidget> watchedWindow_;
};

} // namespace velmora
