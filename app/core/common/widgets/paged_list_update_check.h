#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace velmora {

// The paged list's own lines.
Q_DECLARE_LOGGING_CATEGORY(lcPagedList)

// The paged list's check for updates: it refreshes the list, shows the check for a moment so the
// press is seen, then refuses another check for a cooldown of whole seconds that it counts down.
// It lives as long as the list, so the countdown survives the list dropping and reloading its rows.
class PagedListUpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds settle{1500};
        std::chrono::milliseconds tick{1000};
        int cooldownSeconds = 10;
    };

    explicit PagedListUpdateCheck(Timing timing, QObject* parent = nullptr);

    bool isChecking() const { return checking_; }
    int countdownSeconds() const { return countdown_; }
    bool canCheck() const { return !checking_ && countdown_ == 0; }

    // Runs `refresh` unless a check runs or the cooldown does; the cooldown starts once the check
    // has settled.
    void run(const std::function<void()>& refresh);

signals:
    void changed();

private:
    void settle();
    void tick();

    Timing timing_;
    bool checking_ = false;
    int countdown_ = 0;
    QTimer settleTimer_;
    QTimer countdownTimer_;
};

} // namespace velmora
