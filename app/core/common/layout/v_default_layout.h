#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace velmora {

class AppInternetConnectionCubit;

// The connectivity-aware frame of a page: while it lives it keeps the connectivity holder listening
// (listeners are counted, so nested frames neither stop nor double one another) and shows a short
// icon notice over the window when the connection is lost (2 s) or comes back (1.5 s). Nothing
// changes while the conversation ("/chat-room") is the location shown.
class VDefaultLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRestoredFor{1500};
    static constexpr std::chrono::milliseconds kLostFor{2000};

    // Without a holder the frame shows no notices.
    VDefaultLayout(QWidget* child, std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent = nullptr);
    ~VDefaultLayout() override;

    // Shows the notice of `connected` over the window, replacing one that is shown.
    void showConnectivityToast(bool connected);

    // The notice shown over the window of `context` now, or null.
    static QWidget* shownNotice(const QWidget* context);

private:
    void onStatus(const std::shared_ptr<const void>& state, bool connected);

    std::shared_ptr<AppInternetConnectionCubit> connectivity_;
    bool lastKnownConnected_ = true;
};

} // namespace velmora
