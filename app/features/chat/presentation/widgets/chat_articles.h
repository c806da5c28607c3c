#pragma once

#include "core/common/entity/article.h"
#include "core/common/enums/article_action.h"
#include "features/chat/presentation/pages/chat_room_page_state.h"
#include "features/chat/presentation/widgets/action_bottom_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class ActionBar;
class AppConfigurationCubit;
class ImageLoader;
class ResponsiveScroll;
class VArticlesCard;
class VIconButton;
class VLayout;

// The papers panel of an answer, shown whole-window (vFullScreenModal): the papers as cards in
// selection mode, a click toggling one (the selection keeps its order); while some are selected the
// title counts them, the app bar offers to clear them and the action bar lies over the end of the
// list. An action chosen in the action sheet goes into the conversation as an ordinary request that
// names the selected papers, through the conversation's send, and the panel closes.
class ChatArticles final : public QWidget {
    Q_OBJECT
public:
    // The conversation's send; its refusals and failures are the conversation's to show.
    using SendMessage = std::function<void(ChatRoomPageState::Send)>;

    struct Dependencies {
        // The plan the action sheet enables its cards by; not loaded counts as below max.
        std::shared_ptr<AppConfigurationCubit> configuration;
        // The papers' pictures; without it they show as missing.
        std::shared_ptr<ImageLoader> images;
    };

    static constexpr int kCardGap = 16;
    static constexpr int kEndRoomSelected = 100;
    static constexpr int kEndRoom = 16;
    static constexpr int kWideInset = 20;

    ChatArticles(std::vector<Article> articles, SendMessage onSendMessage, Dependencies dependencies,
                 QWidget* parent = nullptr);
    ~ChatArticles() override;

    const std::vector<Article>& articles() const { return articles_; }
    // The selected papers in the order they were selected.
    std::vector<Article> selectedArticles() const;

    void clearSelection();
    // Opens the action sheet over the panel.
    void showActionSheet();
    // The sheet's choice: closes the sheet, sends the action's request and closes the panel.
    void handleAction(ArticleAction action);

    VLayout* scaffold() const { return layout_; }
    const std::vector<VArticlesCard*>& cards() const { return cards_; }
    ActionBar* actionBar() const { return bar_; }
    VIconButton* clearButton() const { return clear_; }
    // The list's free space after its last card.
    int endRoom() const;
    // The action sheet while it is open.
    ActionBottomSheet* actionSheet() const { return sheet_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void toggle(std::size_t index);
    void selectionChanged();
    void sendMessage(PaperActionTypes actionType, const QString& prompt);
    void closePanel();
    void placeBar();

    std::vector<Article> articles_;
    SendMessage onSendMessage_;
    Dependencies dependencies_;
    // Indices into `articles_`, in the order of selection: two equal papers stay two papers.
    std::vector<std::size_t> selected_;
    std::vector<VArticlesCard*> cards_;
    QWidget* list_ = nullptr;
    QWidget* end_ = nullptr;
    QWidget* listArea_ = nullptr;
    ResponsiveScroll* scroll_ = nullptr;
    ActionBar* bar_ = nullptr;
    VIconButton* clear_ = nullptr;
    VLayout* layout_ = nullptr;
    QPointer<ActionBottomSheet> sheet_;
};

} // namespace velmora
