/*
 * Builds the paper selection panel around one vector of indices, selected_. Card clicks and the
 * clear controls change that vector and then call selectionChanged(), which brings the cards, the
 * end space, the bar, the clear button and the title in line with it. The bar belongs to no
 * layout, so placeBar() sets its geometry after resizes and selection changes. A chosen action
 * runs from showActionSheet() through handleAction() to sendMessage(), which reads the selection
 * and then closes the panel.
 */
#include "features/chat/presentation/widgets/chat_articles.h"

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/responsive/device_type.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/action_bar.h"
#include "features/chat/presentation/widgets/action_bottom_sheet.h"
#include "features/chat/presentation/widgets/action_definition.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The list and the action bar over its end.
class ListWithBar final : public QWidget {
public:
    ListWithBar(QWidget* list, std::function<void()> place, QWidget* parent)
        : QWidget(parent), place_(std::move(place))
    {
        // Only the list goes into the layout and gets the whole area; the bar is a plain child,
        // free to lie over it.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Called after the base handler, when the widget already has its new size, which the
        // placing reads.
        place_();
    }

private:
    std::function<void()> place_;
};

} // namespace

// The list, bar, clear button and scaffold must all exist before selectionChanged() at the end,
// which uses them without null checks. Cards are added in the order of the articles, so one index
// serves both vectors.
ChatArticles::ChatArticles(std::vector<Article> articles, SendMessage onSendMessage, Dependencies dependencies,
                           QWidget* parent)
    : QWidget(parent), articles_(std::move(articles)), onSendMessage_(std::move(onSendMessage)),
      dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("chatArticles"));
    list_ = new QWidget;
    auto* column = new QVBoxLayout(list_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t index = 0; index < articles_.size(); ++index) {
        if (index > 0) {
            column->addSpacing(kCardGap);
        }
        // The handler captures the index and ignores the article it is handed, since equal papers
        // could not be told apart by value.
        auto* card = new VArticlesCard(articles_[index],
                                       {.isSelected = false,
                                        .onSelect = [this, index](const Article&) { toggle(index); },
                                        .selectionMode = true,
                                        .images = dependencies_.images},
                                       list_);
        column->addWidget(card);
        cards_.push_back(card);
    }
    // A spacer after the last card. It grows from 16 to 100 while papers are selected, so the last
    // card can be scrolled clear of the bar.
    end_ = new QWidget(list_);
    end_->setFixedHeight(kEndRoom);
    column->addWidget(end_);
    column->addStretch(1);

    scroll_ = new ResponsiveScroll(list_, tokens::contentWide);
    scroll_->setObjectName(QStringLiteral("papersList"));
    auto* scroll = scroll_;

    listArea_ = new ListWithBar(scroll, [this] { placeBar(); }, nullptr);
    bar_ = new ActionBar([this] { showActionSheet(); }, [this] { clearSelection(); }, listArea_);
    bar_->hide();

    // The scaffold shows its actions whenever it builds its bar; the button comes and goes inside.
    auto* clearHolder = new QWidget;
    auto* holderRow = new QHBoxLayout(clearHolder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    clear_ = new VIconButton(QStringLiteral("close"), 22, ThemeColor(&ColorScheme::onSurface), QString(), clearHolder);
    clear_->setObjectName(QStringLiteral("clearSelectionAction"));
    clear_->hide();
    holderRow->addWidget(clear_);
    connect(clear_, &QAbstractButton::clicked, this, [this] { clearSelection(); });

    VLayoutOptions options;
    // A function rather than a fixed text, because the count changes: with 12 papers and none
    // selected it uses 12, after three clicks it uses 3.
    options.title = [this](const AppLocalizations& texts) {
        return selected_.empty() ? texts.chat().chatPapersCount(int(articles_.size()))
                                 : texts.chat().chatPapersSelectedTitle(int(selected_.size()));
    };
    options.actions = {clearHolder};
    // The back arrow closes the panel, back to the conversation under it.
    options.backInPresenter = true;
    // The list takes the whole body.
    options.alignment = {};
    layout_ = new VLayout(listArea_, options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout_);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        clear_->setAccessibleName(texts.chat().chatPapersClearSelection());
        clear_->setToolTip(texts.chat().chatPapersClearSelection());
    });
    selectionChanged();
}

ChatArticles::~ChatArticles() = default;

std::vector<Article> ChatArticles::selectedArticles() const
{
    std::vector<Article> selected;
    selected.reserve(selected_.size());
    for (const std::size_t index : selected_) {
        selected.push_back(articles_[index]);
    }
    return selected;
}

int ChatArticles::endRoom() const
{
    return end_->height();
}

void ChatArticles::toggle(std::size_t index)
{
    // Erasing keeps the order of the rest: with 2, 0, 3 selected, a click on 0 leaves 2, 3, and
    // another click gives 2, 3, 0.
    const auto found = std::find(selected_.begin(), selected_.end(), index);
    if (found != selected_.end()) {
        selected_.erase(found);
    } else {
        selected_.push_back(index);
    }
    selectionChanged();
}

void ChatArticles::clearSelection()
{
    selected_.clear();
    selectionChanged();
}

// The one place that carries the selection to the widgets; any new code that changes selected_ has
// to call it afterwards.
void ChatArticles::selectionChanged()
{
    const bool any = !selected_.empty();
    for (std::size_t index = 0; index < cards_.size(); ++index) {
        cards_[index]->setSelected(std::find(selected_.begin(), selected_.end(), index) != selected_.end());
    }
    end_->setFixedHeight(any ? kEndRoomSelected : kEndRoom);
    bar_->setSelectedCount(int(selected_.size()));
    // A focus on a control that goes moves to the first paper rather than nowhere.
    const QWidget* focused = focusWidget();
    // Worked out before the controls are hidden, because Qt moves the focus away from a widget
    // that hides and the answer would be lost.
    const bool focusLeaves = !any && focused && (focused == clear_ || bar_->isAncestorOf(focused));
    bar_->setVisible(any);
    clear_->setVisible(any);
    if (focusLeaves && !cards_.empty()) {
        cards_.front()->setFocus(Qt::OtherFocusReason);
    }
    layout_->refreshTitle();
    // A selection change need not resize anything, so the bar is placed here as well.
    placeBar();
}

// In an area of 800 by 600 with margins of 20, a side padding of 10 and a bar 60 high, the bar
// starts at x 30 and y 520 and is 740 wide.
void ChatArticles::placeBar()
{
    // The list area is created before the bar and can call back here on a resize, so either may
    // still be null.
    if (!bar_ || !listArea_) {
        return;
    }
    // Across the list's column, over its end.
    const int height = bar_->sizeHint().height();
    const QMargins margins = listArea_->contentsMargins();
    const int side = qRound(scroll_->currentSidePadding());
    bar_->setGeometry(margins.left() + side, listArea_->height() - margins.bottom() - height,
                      listArea_->width() - margins.left() - margins.right() - 2 * side, height);
    // Keeps the bar above its sibling, the scroll area.
    bar_->raise();
}

void ChatArticles::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int inset = isDesktopDevice(this) ? kWideInset : 0;
    // The area's layout has no margins of its own, so these inset the list. Changing them does not
    // resize the area, hence the explicit placing after it.
    listArea_->setContentsMargins(inset, inset, inset, inset);
    placeBar();
}

void ChatArticles::showActionSheet()
{
    const bool max = dependencies_.configuration && dependencies_.configuration->state()
        && isMaxPlan(*dependencies_.configuration->state());
    auto* sheet = new ActionBottomSheet(selectedArticles(), max, [this](ArticleAction action) { handleAction(action); });
    // A guarded pointer: it turns null once the sheet is destroyed, so handleAction() can test it
    // later.
    sheet_ = sheet;
    const ModalSheetOptions options{.isDismissible = true};
    // The choice arrives through the sheet's callback, so the modal's own result is ignored.
    QCoro::connect(vShowModalBottomSheet(sheet, this, options), this, [](const std::any&) {});
}

void ChatArticles::handleAction(ArticleAction action)
{
    if (sheet_) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(sheet_)) {
            overlay->close();
        }
    }
    const std::optional<PaperActionTypes> type = paperActionTypeOf(action);
    // An action without a request type ends here: the sheet is closed, but nothing is sent and the
    // panel stays with its selection.
    if (!type) {
        return;
    }
    const std::vector<ActionDefinition> definitions = actionDefinitions(l10n(this).chat());
    const auto definition = std::find_if(definitions.begin(), definitions.end(),
                                         [action](const ActionDefinition& d) { return d.action == action; });
    // The prompt comes from the definitions in the current language; an action missing from them
    // is still sent, with an empty prompt.
    sendMessage(*type, definition != definitions.end() ? definition->prompt : QString());
}

void ChatArticles::sendMessage(PaperActionTypes actionType, const QString& prompt)
{
    if (onSendMessage_) {
        std::vector<qint64> ids;
        // Ids follow the order of selection, and papers without an id are left out: three selected
        // papers of which one has no id give two ids.
        for (const std::size_t index : selected_) {
            if (articles_[index].id) {
                ids.push_back(*articles_[index].id);
            }
        }
        onSendMessage_({.message = prompt,
                        .attachments = std::nullopt,
                        .actionType = actionType,
                        .paperIds = std::move(ids),
                        .messageId = std::nullopt,
                        .skipCountdown = false});
    }
    // Reached even without a send callback, so choosing an action with a request type closes the
    // panel either way.
    closePanel();
}

void ChatArticles::closePanel()
{
    // Outside an overlay there is nothing to close and the call does nothing.
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close();
    }
}

} // namespace velmora
