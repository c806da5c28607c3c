#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <set>

namespace velmora {

class SingleShotTimer;

// Which messages show their Copy confirmation, kept by message id for the whole conversation: a
// bubble the list makes again for the same message shows it too. Each Copy starts a wait of one
// second; whichever wait of a message ends first clears its flag.
class ChatMessageFlags : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCopiedFor{1000};

    // The waits; Qt's precise timer when none.
    explicit ChatMessageFlags(std::function<SingleShotTimer*(QObject* parent)> timer = {}, QObject* parent = nullptr);

    bool isCopied(qint64 messageId) const { return copied_.contains(messageId); }
    void markCopied(qint64 messageId);

signals:
    void changed(qint64 messageId);

private:
    std::function<SingleShotTimer*(QObject* parent)> timer_;
    std::set<qint64> copied_;
};

} // namespace velmora
