#pragma once

// The texts of the research chat: the conversation screen. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora {

// One choice of the report settings: the value sent, its label and what it means (none for a language).
struct ChatOptionText {
    QString value;
    QString label;
    QString description;
};

// One paper action of the action sheet: its card's texts and the request it sends.
struct ChatPaperActionText {
    QString title;
    QString description;
    QString duration;
    QString prompt;
};

class ChatTexts : public TextTable {
public:
    // The channel list and its cards.
    virtual QString chatListTitle() const = 0;
    virtual QString chatListName() const = 0;
    virtual QString chatListEmptyTitle() const = 0;
    virtual QString chatListEmptySubtitle() const = 0;
    virtual QString chatCardTyping() const = 0;
    virtual QString chatCardIsTyping(const QString& name) const = 0;
    virtual QString chatCardNoMessages() const = 0;
    // Before the last message of a group: who wrote it ("You" for the person).
    virtual QString chatCardAuthorPrefix(const QString& author) const = 0;
    virtual QString chatCardNoContent() const = 0;
    virtual QString chatCardAttachments(int count) const = 0;
    virtual QString chatCardGroup() const = 0;
    virtual QString chatCardSentByYou() const = 0;
    // How long ago the last message was written.
    virtual QString chatTimeNow() const = 0;
    virtual QString chatTimeDays(int days) const = 0;
    virtual QString chatTimeHours(int hours) const = 0;
    virtual QString chatTimeMinutes(int minutes) const = 0;

    // The usage page: a transaction's day, the share of the points used and the button toward a plan.
    virtual QString chatUsageTitle() const = 0;
    virtual QString chatUsageCurrentBalance() const = 0;
    virtual QString chatUsageBalance(const QString& points) const = 0;
    virtual QString chatUsageProgressTitle() const = 0;
    virtual QString chatUsageTotalUsage() const = 0;
    virtual QString chatUsageTotalEarned() const = 0;
    virtual QString chatUsageTransactions() const = 0;
    virtual QString chatUsageHistoryTitle() const = 0;
    virtual QString chatUsageHistoryCount(int count) const = 0;
    virtual QString chatUsagePurchased() const = 0;
    virtual QString chatUsageChatUsage() const = 0;
    virtual QString chatUsagePoints() const = 0;
    virtual QString chatUsageNoTransactions() const = 0;
    virtual QString chatUsageNoTransactionsHint() const = 0;
    virtual QString chatUsageNoData() const = 0;
    virtual QString chatUsageNoDataHint() const = 0;
    virtual QString chatUsageRefresh() const = 0;
    virtual QString chatUsageToday(const QString& time) const = 0;
    virtual QString chatUsageDaysAgo(int days) const = 0;
    virtual QString chatUsagePercentUsed(const QString& percent) const = 0;
    virtual QString chatUsageGetPlan(const QString& plan) const = 0;
    virtual QString chatUsageGetSubscription() const = 0;

    // The conversation screen.
    virtual QString chatRoomTitle() const = 0;
    virtual QString chatRoomOpening() const = 0;
    virtual QString chatRoomOpenFailed() const = 0;
    virtual QString chatRoomNoMessages() const = 0;
    virtual QString chatRoomYou() const = 0;
    // The day a message was written, over the list.
    virtual QString chatDateToday() const = 0;
    virtual QString chatDateYesterday() const = 0;
    virtual QString chatRoomSettings() const = 0;

    // The pictures of a message, shown one at a time over the window.
    virtual QString chatSlideshowLoading() const = 0;
    virtual QString chatSlideshowFailed() const = 0;
    virtual QString chatSlideshowRetry() const = 0;
    // The counter: "Image" for one picture, else the position among them.
    virtual QString chatSlideshowSingle() const = 0;
    virtual QString chatSlideshowPosition(int position, int count) const = 0;
    // What a screen reader says of the controls and the picture on screen.
    virtual QString chatSlideshowClose() const = 0;
    virtual QString chatSlideshowThumbnail(int position) const = 0;
    virtual QString chatSlideshowPicture(const QString& name, int position, int count) const = 0;
    // A picture's size: the amount with one decimal and the unit of 1024 to the power `unit` (0 to 3).
    virtual QString chatSlideshowSize(const QString& amount, int unit) const = 0;
    // An answer exported as a PDF or shared.
    virtual QString chatExportFailed(const QString& reason) const = 0;
    virtual QString chatShareText(const QString& appName, const QString& title) const = 0;
    // The share text's last resort: the file's place after it.
    virtual QString chatShareFileLine(const QString& path) const = 0;
    virtual QString chatShareAllFailed(const QString& reason) const = 0;
    // The composer: its buttons, field, hints, status and files.
    virtual QString chatComposerAttachFile() const = 0;
    virtual QString chatComposerSelectAgent() const = 0;
    virtual QString chatComposerAddEmoji() const = 0;
    virtual QString chatComposerSend() const = 0;
    virtual QString chatComposerField() const = 0;
    virtual QString chatComposerTypeMessage() const = 0;
    virtual QString chatComposerEnterToSend() const = 0;
    // The field's hint in an assistant conversation, by the agent's slug (none, "search", "research",
    // the paper agent's; any other as none).
    virtual QString chatAgentHint(const QString& slug) const = 0;
    virtual QString chatComposerDisclaimer() const = 0;
    virtual QString chatComposerReconnecting() const = 0;
    // A file's size in kilobytes, one decimal.
    virtual QString chatFileSize(double kilobytes) const = 0;
    virtual QString chatFileRemove(const QString& name) const = 0;
    virtual QString chatFileUploading(const QString& name) const = 0;
    virtual QString chatFilesAttached(int count) const = 0;
    virtual QString chatFilePhotos() const = 0;
    virtual QString chatFileViewGallery() const = 0;
    virtual QString chatFileUploadFile() const = 0;
    virtual QString chatFileImagesFilter() const = 0;
    virtual QString chatFileDocumentsFilter() const = 0;
    virtual QString chatFileDocumentsSelected(int count) const = 0;
    virtual QString chatFileTooLarge() const = 0;
    // Told to screen readers once a file of the composer has finished uploading.
    virtual QString chatFileUploaded(const QString& name) const = 0;
    virtual QString chatFilePickFailed() const = 0;
    virtual QString chatAgentsHeading() const = 0;
    // The emoji panel.
    virtual QString chatEmojiPanel() const = 0;
    virtual QString chatEmojiSearchHint() const = 0;
    virtual QString chatEmojiNoRecents() const = 0;
    virtual QString chatEmojiNoResults() const = 0;
    virtual QString chatEmojiBackspace() const = 0;
    virtual QString chatEmojiSkinTones(const QString& name) const = 0;
    // The tabs' names, in their order (recent first).
    virtual QStringList chatEmojiCategories() const = 0;

    // An answer's parts: its sources and papers, their pictures, the reply preview, the typing bubble.
    virtual QString chatSources() const = 0;
    virtual QString chatPapers() const = 0;
    // The second line of a source's card in the sources panel.
    virtual QString chatSourceNumber(int number) const = 0;
    virtual QString chatSourceOpen() const = 0;
    virtual QString chatSourceCopy() const = 0;
    virtual QString chatSourceCopied() const = 0;
    // What a chip says to a screen reader: how many sources or papers it opens.
    virtual QString chatSourceCount(int count) const = 0;
    virtual QString chatPaperCount(int count) const = 0;
    virtual QString chatImageUnavailable() const = 0;
    // The picture viewer's title: the picture shown of how many.
    virtual QString chatImagePosition(int number, int count) const = 0;
    virtual QString chatImageOpen(int number, int count) const = 0;
    virtual QString chatImagePrevious() const = 0;
    virtual QString chatImageNext() const = 0;
    virtual QString chatImageClose() const = 0;
    virtual QString chatImageCarousel() const = 0;
    virtual QString chatImageViewer() const = 0;

    // The message bubble and the pinned messages.
    virtual QString chatMessagePapers() const = 0;
    virtual QString chatMessageInProgress() const = 0;
    virtual QString chatMessageRetry() const = 0;
    virtual QString chatMessageNotSent() const = 0;
    virtual QString chatMessageEdited() const = 0;
    virtual QString chatMessageImageFailed() const = 0;
    virtual QString chatMessageMore() const = 0;
    virtual QString chatMessageFromApp() const = 0;
    virtual QString chatMessageCopy() const = 0;
    virtual QString chatMessageCopied() const = 0;
    virtual QString chatMessageExport() const = 0;
    virtual QString chatMessageShare() const = 0;
    virtual QString chatMessageRelatedQuestions() const = 0;
    virtual QString chatMessageAskQuestion(const QString& question) const = 0;
    virtual QString chatMessageOwnProfile() const = 0;
    virtual QString chatPinnedTitle() const = 0;
    virtual QString chatPinnedLoading() const = 0;
    virtual QString chatPinnedEmptyTitle() const = 0;
    virtual QString chatPinnedEmptySubtitle() const = 0;
    virtual QString chatReplyNoMessage() const = 0;
    virtual QString chatTyping() const = 0;

    // The research progress board: its name, its header, a search under way, and the send countdown.
    virtual QString chatLogsBoard() const = 0;
    virtual QString chatLogsSourcesFound() const = 0;
    virtual QString chatLogsSearching() const = 0;
    virtual QString chatCountdownTitle() const = 0;
    virtual QString chatCountdownNote() const = 0;

    // A feature the person's plan does not include, and a conversation with the paper agent without a project.
    virtual QString chatFeatureAgents() const = 0;
    virtual QString chatFeatureReportCustomization() const = 0;
    virtual QString chatUpgradeTitle() const = 0;
    // `features` joined and in lower case; `tier` the plan's display name.
    virtual QString chatUpgradeText(const QString& features, const QString& tier) const = 0;
    virtual QString chatUpgradeButton() const = 0;
    virtual QString chatProjectTitle() const = 0;
    virtual QString chatProjectText() const = 0;
    virtual QString chatProjectButton() const = 0;

    // The papers panel and its action sheet.
    virtual QString chatPapersCount(int count) const = 0;
    virtual QString chatPapersSelectedTitle(int count) const = 0;
    // The count in the action bar and the sheet's header.
    virtual QString chatPapersSelectedCount(int count) const = 0;
    virtual QString chatPapersClearSelection() const = 0;
    virtual QString chatPapersActions() const = 0;
    virtual QString chatPapersChooseAction() const = 0;
    // Summarize, compare, analyze and add to project, in this order.
    virtual std::vector<ChatPaperActionText> chatPaperActions() const = 0;
    virtual QString chatPapersMaxPlan() const = 0;
    virtual QString chatPapersUnlockTitle() const = 0;
    virtual QString chatPapersUnlockText() const = 0;
    virtual QString chatPapersUpgrade() const = 0;

    // The report settings.
    virtual QString chatSettingTitle() const = 0;
    virtual QString chatSettingAdvancedFeatures() const = 0;
    virtual QString chatSettingWebSearch() const = 0;
    virtual QString chatSettingWebSearchDescription() const = 0;
    virtual QString chatSettingLanguage() const = 0;
    virtual QString chatSettingLanguageDescription() const = 0;
    virtual QString chatSettingReportCustomization() const = 0;
    virtual QString chatSettingReportTone() const = 0;
    virtual QString chatSettingReportToneDescription() const = 0;
    virtual QString chatSettingCitationStyle() const = 0;
    virtual QString chatSettingCitationStyleDescription() const = 0;
    // The choices, in the order shown; their values are the same in every language.
    virtual std::vector<ChatOptionText> chatOutputLanguages() const = 0;
    virtual std::vector<ChatOptionText> chatReportTones() const = 0;
    virtual std::vector<ChatOptionText> chatCitationStyles() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (chat_texts_en.cpp, chat_texts_fr.cpp).
std::unique_ptr<const ChatTexts> englishChatTexts();
std::unique_ptr<const ChatTexts> frenchChatTexts();

} // namespace velmora
