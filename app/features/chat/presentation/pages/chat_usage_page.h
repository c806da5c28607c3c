#pragma once

#include "core/common/entity/chat_usage.h"
#include "core/state/state_holder.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace velmora {

class AppInternetConnectionCubit;
class AppSocketCubit;
class AppUserCubit;
class ChatBloc;
class ChatPlanButton;
class ChatState;
class ChatTexts;
class ChatUsageContent;
class ChasingDots;
class ResponsiveScroll;
class VElevatedButton;
class VLayout;
class WheelPullRefresh;

// "Usage & Credits" ("/chat-usage"): the person's research-point balance on a card in their plan's
// colour, how much of the bought points is used, the totals of usage and earnings, the ten newest
// transactions, and a floating button toward the next plan or a subscription. It asks ChatBloc for
// the usage when it opens, whenever the signed-in person changes, after each points update the
// bus brings while it shows data, and on a refresh (the Refresh button, F5, scrolling past the
// start). Only the answer to its latest request counts: an older one, however late, never replaces
// it. A failure shows a warning toast and the empty state.
class ChatUsagePage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ChatBloc> chat;
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // "Now", in the time zone the days are shown in; the machine's clock when none.
        std::function<QDateTime()> now;
    };

    explicit ChatUsagePage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ChatUsagePage() override;

    // True until the first answer.
    bool loading() const { return loading_; }
    const std::optional<ChatUsage>& usage() const { return usage_; }

    // What shows now: the spinner, the empty state or the content (null until there is usage).
    QWidget* shown() const;
    ChasingDots* spinner() const { return spinner_; }
    QWidget* emptyState() const { return empty_; }
    VElevatedButton* refreshButton() const { return refresh_; }
    ChatUsageContent* content() const { return content_; }
    ResponsiveScroll* scroll() const { return scroll_; }
    WheelPullRefresh* pull() const { return pull_; }
    // The floating button; hidden when the person has points and the top plan.
    QWidget* actionBar() const { return actionBar_; }
    ChatPlanButton* actionButton() const { return action_; }
    VLayout* scaffold() const { return layout_; }

    // Asks for the person's usage; what is shown stays until the answer.
    void getChatUsage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const ChatState& state);
    void showUsage();
    void updateAction(const ChatTexts& texts);
    void openPlans();
    QWidget* makeEmptyState();
    QWidget* makeActionBar();

    Dependencies dependencies_;
    std::optional<qint64> partnerId_;
    std::optional<ChatUsage> usage_;
    bool loading_ = true;
    OwnAnswers answers_;

    VLayout* layout_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    ChasingDots* spinner_ = nullptr;
    QWidget* empty_ = nullptr;
    VElevatedButton* refresh_ = nullptr;
    ResponsiveScroll* scroll_ = nullptr;
    WheelPullRefresh* pull_ = nullptr;
    QWidget* column_ = nullptr;
    ChatUsageContent* content_ = nullptr;
    QWidget* actionBar_ = nullptr;
    QWidget* actionCard_ = nullptr;
    ChatPlanButton* action_ = nullptr;
};

} // namespace velmora
