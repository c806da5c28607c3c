// The English texts of the research chat.

#include "features/chat/l10n/chat_texts.h"

#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace velmora {

namespace {

using namespace Qt::StringLiterals;

// Supplies the English wording for each text the chat screens ask for through the ChatTexts
// interface. A caller gets the table from englishChatTexts and sees it only as a const ChatTexts,
// because the class itself is hidden in the unnamed namespace. The class adds no fields of its
// own: each method builds its result from literals and its arguments on every call, so calls may
// come in any order and never affect one another. Numbers and names are put in either by joining
// strings or through numbered markers, and a few methods first choose between wordings by count,
// unit or agent slug.
class ChatTextsEn final : public ChatTexts {
public:
    // The language code goes up through the constructor that ChatTexts inherits from TextTable. It
    // is the one piece of data given to the base, and it has to name the language of the texts
    // below.
    ChatTextsEn() : ChatTexts(QStringLiteral("en")) {}

    QString chatListTitle() const override { return QStringLiteral("Chat"); }
    QString chatListName() const override { return QStringLiteral("Your conversations"); }
    QString chatListEmptyTitle() const override { return QStringLiteral("No Conversations Yet"); }
    QString chatListEmptySubtitle() const override
    {
        return QStringLiteral("Start a new conversation or wait for someone to message you.");
    }
    QString chatCardTyping() const override { return QStringLiteral("typing..."); }
    // The name is joined as it comes, so an empty one would leave a text that starts with a space.
    // For a typing line without a name there is chatCardTyping.
    QString chatCardIsTyping(const QString& name) const override { return name + QStringLiteral(" is typing..."); }
    QString chatCardNoMessages() const override { return QStringLiteral("No messages yet"); }
    // The colon and the space are both part of the prefix, so the message can follow directly:
    // "You" gives "You: ".
    QString chatCardAuthorPrefix(const QString& author) const override { return author + QStringLiteral(": "); }
    QString chatCardNoContent() const override { return QStringLiteral("No content available"); }
    QString chatCardAttachments(int count) const override
    {
        // A single attachment is named without a number. Any other count is shown in brackets,
        // zero included: 1 gives "Attachment", 3 gives "Attachment (3)" and 0 gives "Attachment
        // (0)".
        return count == 1 ? QStringLiteral("Attachment") : QStringLiteral("Attachment (%1)").arg(count);
    }
    QString chatCardGroup() const override { return QStringLiteral("Group"); }
    QString chatCardSentByYou() const override { return QStringLiteral("Sent by you"); }
    QString chatTimeNow() const override { return QStringLiteral("now"); }
    // The three ages below put a one-letter unit right after the number, so 3 days read "3d", 5
    // hours "5h" and 12 minutes "12m". The number is printed as given: nothing here turns 90
    // minutes into hours, so the caller picks the unit and the method that goes with it.
    QString chatTimeDays(int days) const override { return QStringLiteral("%1d").arg(days); }
    QString chatTimeHours(int hours) const override { return QStringLiteral("%1h").arg(hours); }
    QString chatTimeMinutes(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    QString chatUsageTitle() const override { return QStringLiteral("Usage & Credits"); }
    QString chatUsageCurrentBalance() const override { return QStringLiteral("Current Balance"); }
    // The points arrive as text, so grouping and decimals are settled by the caller. "1,250"
    // becomes "1,250 Points".
    QString chatUsageBalance(const QString& points) const override { return points + QStringLiteral(" Points"); }
    QString chatUsageProgressTitle() const override { return QStringLiteral("Total Usage Progress"); }
    QString chatUsageTotalUsage() const override { return QStringLiteral("Total Usage"); }
    QString chatUsageTotalEarned() const override { return QStringLiteral("Total Earned"); }
    QString chatUsageTransactions() const override { return QStringLiteral("Transactions"); }
    QString chatUsageHistoryTitle() const override { return QStringLiteral("Transaction History"); }
    QString chatUsageHistoryCount(int count) const override { return QStringLiteral("Last %1 transactions").arg(count); }
    QString chatUsagePurchased() const override { return QStringLiteral("Purchased"); }
    QString chatUsageChatUsage() const override { return QStringLiteral("Chat Usage"); }
    QString chatUsagePoints() const override { return QStringLiteral("points"); }
    QString chatUsageNoTransactions() const override { return QStringLiteral("No transactions yet"); }
    QString chatUsageNoTransactionsHint() const override { return QStringLiteral("Your transaction history will appear here"); }
    QString chatUsageNoData() const override { return QStringLiteral("No Usage Data Available"); }
    QString chatUsageNoDataHint() const override { return QStringLiteral("Start using the chat to see your usage statistics"); }
    QString chatUsageRefresh() const override { return QStringLiteral("Refresh"); }
    // The time is already formatted text and is added unchanged after the space: "14:05" gives
    // "Today 14:05".
    QString chatUsageToday(const QString& time) const override { return QStringLiteral("Today ") + time; }
    QString chatUsageDaysAgo(int days) const override { return QStringLiteral("%1 days ago").arg(days); }
    // The percent sign belongs to this text, so the argument must be the bare figure: "42" gives
    // "42% of points used", while "42%" would show the sign twice.
    QString chatUsagePercentUsed(const QString& percent) const override { return percent + QStringLiteral("% of points used"); }
    // The plan's name is appended as received. chatUsageGetSubscription is the wording that needs
    // no name.
    QString chatUsageGetPlan(const QString& plan) const override { return QStringLiteral("Get ") + plan; }
    QString chatUsageGetSubscription() const override { return QStringLiteral("Get Subscription"); }

    QString chatRoomTitle() const override { return QStringLiteral("Conversation"); }
    QString chatRoomOpening() const override { return QStringLiteral("Opening the conversation"); }
    QString chatRoomOpenFailed() const override { return QStringLiteral("This conversation could not be opened."); }
    QString chatRoomNoMessages() const override { return QStringLiteral("No messages yet. Say hello!"); }
    QString chatRoomYou() const override { return QStringLiteral("You"); }
    QString chatDateToday() const override { return QStringLiteral("Today"); }
    QString chatDateYesterday() const override { return QStringLiteral("Yesterday"); }
    QString chatRoomSettings() const override { return QStringLiteral("Chat settings"); }

    QString chatSlideshowLoading() const override { return QStringLiteral("Loading image…"); }
    QString chatSlideshowFailed() const override { return QStringLiteral("Failed to load image"); }
    QString chatSlideshowRetry() const override { return QStringLiteral("Tap to retry"); }
    QString chatSlideshowSingle() const override { return QStringLiteral("Image"); }
    QString chatSlideshowPosition(int position, int count) const override
    {
        // Each arg call fills the lowest marker still left, so the order of the calls decides
        // which number goes where: position 2 and count 5 give "2 of 5". Chaining works here
        // because a number's digits can't bring in a new marker for the next call to fill.
        return QStringLiteral("%1 of %2").arg(position).arg(count);
    }
    QString chatSlideshowClose() const override { return QStringLiteral("Close the pictures"); }
    // The position is printed without any shift, so a caller that counts from zero has to add one
    // first for the first picture to be "picture 1".
    QString chatSlideshowThumbnail(int position) const override { return QStringLiteral("Show picture %1").arg(position); }
    QString chatSlideshowPicture(const QString& name, int position, int count) const override
    {
        return QStringLiteral("%1, picture %2 of %3").arg(name).arg(position).arg(count);
    }
    QString chatSlideshowSize(const QString& amount, int unit) const override
    {
        // The index into this array is the power of 1024, so the units must stay in rising order.
        // The upper bound of the clamp below is the last index, and the two have to change
        // together.
        static const char* const units[] = {"B", "KB", "MB", "GB"};
        // The clamp keeps an out-of-range unit from reading past the array: -1 is shown as "B" and
        // 5 as "GB". Only the unit is limited and the amount is never rescaled, so the caller must
        // have divided it already: "1.5" with unit 1 gives "1.5 KB".
        return amount + u' ' + QLatin1String(units[std::clamp(unit, 0, 3)]);
    }
    QString chatExportFailed(const QString& reason) const override { return QStringLiteral("Failed to export PDF: ") + reason; }
    QString chatShareText(const QString& appName, const QString& title) const override
    {
        // Joining the pieces, rather than filling markers, leaves a title that contains something
        // like "%1" exactly as it was written.
        return QStringLiteral("Check out this report generated by ") + appName + QStringLiteral(": ") + title;
    }
    // The two leading line breaks make this a paragraph of its own when it is appended to other
    // text, so the caller adds no separator.
    QString chatShareFileLine(const QString& path) const override { return QStringLiteral("\n\nPDF file: ") + path; }
    QString chatShareAllFailed(const QString& reason) const override
    {
        return QStringLiteral("All sharing methods failed. Last error: ") + reason;
    }

    QString chatSources() const override { return QStringLiteral("Sources"); }
    QString chatPapers() const override { return QStringLiteral("Papers"); }
    QString chatSourceNumber(int number) const override { return QStringLiteral("Source ") + QString::number(number); }
    QString chatSourceOpen() const override { return QStringLiteral("Open in the browser"); }
    QString chatSourceCopy() const override { return QStringLiteral("Copy"); }
    QString chatSourceCopied() const override { return QStringLiteral("URL copied to clipboard"); }
    QString chatSourceCount(int count) const override
    {
        // The space before the noun is part of both forms, so the number and the word join without
        // further work: 3 with the plural form reads "3 sources". Which form a count takes, zero
        // included, is decided by plural and not here; chatPaperCount works the same way.
        return QString::number(count) + plural(count, QStringLiteral(" source"), QStringLiteral(" sources"));
    }
    QString chatPaperCount(int count) const override
    {
        return QString::number(count) + plural(count, QStringLiteral(" paper"), QStringLiteral(" papers"));
    }
    QString chatImageUnavailable() const override { return QStringLiteral("Image unavailable"); }
    QString chatImagePosition(int number, int count) const override
    {
        // For the same numbers this gives the same words as chatSlideshowPosition, but the two
        // entries serve different viewers, so a change of wording in one does not reach the other.
        return QString::number(number) + QStringLiteral(" of ") + QString::number(count);
    }
    QString chatImageOpen(int number, int count) const override
    {
        // Same count as chatImagePosition with the word "Picture" in front, so that it makes sense
        // when heard without the image: 2 and 5 give "Picture 2 of 5".
        return QStringLiteral("Picture ") + QString::number(number) + QStringLiteral(" of ") + QString::number(count);
    }
    QString chatImagePrevious() const override { return QStringLiteral("Previous picture"); }
    QString chatImageNext() const override { return QStringLiteral("Next picture"); }
    QString chatImageClose() const override { return QStringLiteral("Close"); }
    QString chatImageCarousel() const override { return QStringLiteral("Pictures of the sources"); }
    QString chatImageViewer() const override { return QStringLiteral("Picture viewer"); }

    QString chatMessagePapers() const override { return QStringLiteral("Papers"); }
    QString chatMessageInProgress() const override { return QStringLiteral("In progress"); }
    QString chatMessageRetry() const override { return QStringLiteral("Retry"); }
    QString chatMessageNotSent() const override { return QStringLiteral("Not sent"); }
    QString chatMessageEdited() const override { return QStringLiteral("(Edited)"); }
    QString chatMessageImageFailed() const override { return QStringLiteral("Failed to load image"); }
    QString chatMessageMore() const override { return QStringLiteral("more"); }
    // The app's name is written into this text, whereas chatShareText receives it as an argument.
    // A new name therefore has to be changed here by hand.
    QString chatMessageFromApp() const override { return QStringLiteral("From Velmora"); }
    QString chatMessageCopy() const override { return QStringLiteral("Copy"); }
    QString chatMessageCopied() const override { return QStringLiteral("Copied"); }
    QString chatMessageExport() const override { return QStringLiteral("Export to PDF"); }
    QString chatMessageShare() const override { return QStringLiteral("Share"); }
    QString chatMessageRelatedQuestions() const override { return QStringLiteral("Related Questions"); }
    QString chatMessageAskQuestion(const QString& question) const override
    {
        // The question is appended whole and unshortened, so a long one gives an equally long
        // text.
        return QStringLiteral("Ask: ") + question;
    }
    QString chatMessageOwnProfile() const override { return QStringLiteral("Edit your profile"); }
    QString chatPinnedTitle() const override { return QStringLiteral("Pinned Messages"); }
    QString chatPinnedLoading() const override { return QStringLiteral("Fetching pinned messages"); }
    QString chatPinnedEmptyTitle() const override { return QStringLiteral("No Pinned Messages"); }
    QString chatPinnedEmptySubtitle() const override { return QStringLiteral("You have not pinned any messages yet."); }
    QString chatReplyNoMessage() const override { return QStringLiteral("No message available"); }
    QString chatTyping() const override { return QStringLiteral("Typing"); }
    QString chatLogsBoard() const override { return QStringLiteral("Research progress"); }
    QString chatLogsSourcesFound() const override { return QStringLiteral("Sources Found"); }
    QString chatLogsSearching() const override { return QStringLiteral("Searching..."); }
    QString chatCountdownTitle() const override { return QStringLiteral("Your request will begin in:"); }
    QString chatCountdownNote() const override
    {
        // The two adjacent literals are merged into one at compile time, and the space at the end
        // of the first keeps "as" and "your" apart. The emoji and the curly apostrophes are typed
        // directly, so the source has to stay encoded in UTF-8.
        return QStringLiteral("You can grab a coffee ☕️ while we process your request. We’ll notify you as soon as "
                              "your results are ready.");
    }
    QString chatComposerAttachFile() const override { return QStringLiteral("Attach file"); }
    QString chatComposerSelectAgent() const override { return QStringLiteral("Select agent"); }
    QString chatComposerAddEmoji() const override { return QStringLiteral("Add emoji"); }
    QString chatComposerSend() const override { return QStringLiteral("Send"); }
    QString chatComposerField() const override { return QStringLiteral("Message"); }
    QString chatComposerTypeMessage() const override { return u"Type a message…"_s; }
    QString chatComposerEnterToSend() const override { return QStringLiteral("Enter to send"); }
    QString chatAgentHint(const QString& slug) const override
    {
        // Lower-casing makes the comparisons below ignore case, so "Research" and "research" get
        // the same hint. QString's toLower does not depend on the system's language, so the result
        // is the same on every machine. Spaces are not trimmed: " search" matches none of the
        // slugs.
        const QString agent = slug.toLower();
        if (agent == u"search"_s) {
            return QStringLiteral("Search for facts or recent info...");
        }
        if (agent == u"research"_s) {
            return QStringLiteral("Describe your research task or goal...");
        }
        if (agent == u"nerith"_s) {
            return QStringLiteral("Tell me what kind of papers to find...");
        }
        // Reached by an empty slug as well as by an unknown one, so a newly added agent shows this
        // general hint until it gets a branch of its own above.
        return QStringLiteral("Ask Ovik anything...");
    }
    QString chatComposerDisclaimer() const override { return u"Ovik can make mistakes • Verify important info"_s; }
    QString chatComposerReconnecting() const override { return QStringLiteral("Reconnecting"); }
    // The locale is fixed to English, so the figure matches the table's language and not the
    // system's: 12.34 gives "12.3 KB" even where a comma is the usual decimal sign. English
    // grouping applies too, so 1234.5 reads "1,234.5 KB". Unlike chatSlideshowSize, this method
    // does the rounding itself and never moves on to a larger unit.
    QString chatFileSize(double kilobytes) const override { return QLocale(QLocale::English).toString(kilobytes, 'f', 1) + u" KB"_s; }
    QString chatFileRemove(const QString& name) const override { return u"Remove "_s + name; }
    QString chatFileUploading(const QString& name) const override { return u"Uploading "_s + name; }
    QString chatFilesAttached(int count) const override
    {
        // Only exactly one file takes the singular; zero falls to the plural and reads "0 files
        // attached". chatFileDocumentsSelected follows the same rule.
        return count == 1 ? QStringLiteral("1 file attached") : QString::number(count) + u" files attached"_s;
    }
    QString chatFilePhotos() const override { return QStringLiteral("Photos"); }
    QString chatFileViewGallery() const override { return QStringLiteral("View Gallery"); }
    QString chatFileUploadFile() const override { return QStringLiteral("Upload a File"); }
    QString chatFileImagesFilter() const override { return QStringLiteral("Images"); }
    QString chatFileDocumentsFilter() const override { return QStringLiteral("Documents"); }
    QString chatFileDocumentsSelected(int count) const override
    {
        return count == 1 ? QStringLiteral("1 document selected") : QString::number(count) + u" documents selected"_s;
    }
    // The limit is part of the sentence and no argument carries it, so this text must be edited
    // whenever the size that is accepted changes.
    QString chatFileTooLarge() const override { return QStringLiteral("File size must be under 500KB"); }
    // A single arg call does not look again at what it has inserted, so a file name containing
    // "%1" is shown unchanged.
    QString chatFileUploaded(const QString& name) const override { return QStringLiteral("%1 uploaded").arg(name); }
    QString chatFilePickFailed() const override { return QStringLiteral("Error processing files. Please try again."); }
    QString chatAgentsHeading() const override { return QStringLiteral("Agents"); }
    QString chatEmojiPanel() const override { return QStringLiteral("Emoji"); }
    QString chatEmojiSearchHint() const override { return QStringLiteral("Search all emoji"); }
    QString chatEmojiNoRecents() const override { return QStringLiteral("No Recents"); }
    QString chatEmojiNoResults() const override { return QStringLiteral("No emoji found"); }
    QString chatEmojiBackspace() const override { return QStringLiteral("Delete the last character"); }
    QString chatEmojiSkinTones(const QString& name) const override { return u"Skin tones of "_s + name; }
    QStringList chatEmojiCategories() const override
    {
        // These names have no keys, so a tab is tied to its name by position alone. Adding,
        // removing or moving one shifts the names after it, and the list in each other language
        // has to keep the same length and order.
        return {u"Recently used"_s, u"Smileys & people"_s, u"Animals & nature"_s, u"Food & drink"_s, u"Activities"_s,
                u"Travel & places"_s, u"Objects"_s, u"Symbols"_s, u"Flags"_s};
    }

    QString chatFeatureAgents() const override { return QStringLiteral("Agents"); }
    QString chatFeatureReportCustomization() const override { return QStringLiteral("Report Customization"); }
    QString chatUpgradeTitle() const override { return QStringLiteral("Oops! Premium Feature"); }
    QString chatUpgradeText(const QString& features, const QString& tier) const override
    {
        // Both values go into one arg call, which fills the markers in a single pass, so a "%2"
        // inside the features would not be replaced by the tier. With "agents" and "Pro" the
        // sentence reads "You're trying to use agents, which requires at least a Pro plan to
        // unlock."
        return QStringLiteral("You're trying to use %1, which requires at least a %2 plan to unlock.").arg(features, tier);
    }
    QString chatUpgradeButton() const override { return QStringLiteral("Upgrade"); }
    QString chatProjectTitle() const override { return QStringLiteral("Oops! You haven't created a project yet"); }
    QString chatProjectText() const override
    {
        // The agent's name is part of the sentence here, while chatAgentHint compares its
        // lower-case slug. Renaming the agent on screen touches this text but not that comparison.
        return QStringLiteral("To use the Nerith agent, you need to create a project first.");
    }
    QString chatProjectButton() const override { return QStringLiteral("Create Project"); }

    QString chatPapersCount(int count) const override
    {
        // Zero takes the plural, so an empty panel would read "0 Papers".
        return count == 1 ? QStringLiteral("1 Paper") : QStringLiteral("%1 Papers").arg(count);
    }
    // Differs from chatPapersSelectedCount only in the capital letter, because one is a title and
    // the other a running count: 2 gives "2 Selected" here and "2 selected" there.
    QString chatPapersSelectedTitle(int count) const override { return QStringLiteral("%1 Selected").arg(count); }
    QString chatPapersSelectedCount(int count) const override { return QStringLiteral("%1 selected").arg(count); }
    QString chatPapersClearSelection() const override { return QStringLiteral("Clear selection"); }
    QString chatPapersActions() const override { return QStringLiteral("Actions"); }
    QString chatPapersChooseAction() const override { return QStringLiteral("Choose Action"); }
    std::vector<ChatPaperActionText> chatPaperActions() const override
    {
        // Each entry is filled by position as title, description, duration and prompt. All four
        // are plain strings, so two swapped by mistake would still compile, and a card would then
        // send its description as the request. The entries carry no identifier either, which makes
        // their order the only thing that tells one action from another.
        return {{QStringLiteral("Summarize"), QStringLiteral("Get key insights from selected papers"),
                 QStringLiteral("< 1 min"), QStringLiteral("Summarize the selected papers")},
                {QStringLiteral("Compare"), QStringLiteral("Side-by-side comparison analysis"), QStringLiteral("1-3 min"),
                 QStringLiteral("Compare the selected papers")},
                {QStringLiteral("Analyze"), QStringLiteral("Deep critical analysis & evaluation"), QStringLiteral("1-4 min"),
                 QStringLiteral("Analyze the selected papers")},
                {QStringLiteral("Add to Project"), QStringLiteral("Save to your research collection"),
                 QStringLiteral("< 15 sec"), QStringLiteral("Add selected papers to my project")}};
    }
    QString chatPapersMaxPlan() const override { return QStringLiteral("Max"); }
    QString chatPapersUnlockTitle() const override { return QStringLiteral("Unlock all premium features"); }
    QString chatPapersUnlockText() const override { return QStringLiteral("Get advanced summarization & analysis"); }
    QString chatPapersUpgrade() const override { return QStringLiteral("Upgrade"); }

    QString chatSettingTitle() const override { return QStringLiteral("Chat Setting"); }
    QString chatSettingAdvancedFeatures() const override { return QStringLiteral("Advanced Features"); }
    QString chatSettingWebSearch() const override { return QStringLiteral("Web Search"); }
    QString chatSettingWebSearchDescription() const override
    {
        return QStringLiteral("Access real-time information from the web");
    }
    QString chatSettingLanguage() const override { return QStringLiteral("Language"); }
    QString chatSettingLanguageDescription() const override { return QStringLiteral("Select output language"); }
    QString chatSettingReportCustomization() const override { return QStringLiteral("Report Customization"); }
    QString chatSettingReportTone() const override { return QStringLiteral("Report Tone"); }
    QString chatSettingReportToneDescription() const override { return QStringLiteral("Select the writing style"); }
    QString chatSettingCitationStyle() const override { return QStringLiteral("Citation Style"); }
    QString chatSettingCitationStyleDescription() const override
    {
        return QStringLiteral("Choose how references are formatted");
    }
    std::vector<ChatOptionText> chatOutputLanguages() const override
    {
        // The value is the lower-case word that is sent and the label is what the person reads, so
        // only the label may be reworded or translated. The empty braces leave the description as
        // an empty string.
        return {{QStringLiteral("english"), QStringLiteral("English"), {}},
                {QStringLiteral("french"), QStringLiteral("French"), {}}};
    }
    std::vector<ChatOptionText> chatReportTones() const override
    {
        // The value comes first, in lower case, followed by the label and the explanation.
        // Rewording a label or an explanation changes only what is displayed; altering a value
        // changes what is sent and parts it from the same choice in the other languages.
        return {
            {u"objective"_s, u"Objective"_s, u"Impartial and unbiased presentation of facts and findings"_s},
            {u"formal"_s, u"Formal"_s, u"Adheres to academic standards with sophisticated language and structure"_s},
            {u"analytical"_s, u"Analytical"_s, u"Critical evaluation and detailed examination of data and theories"_s},
            {u"persuasive"_s, u"Persuasive"_s, u"Convincing the audience of a particular viewpoint or argument"_s},
            {u"informative"_s, u"Informative"_s, u"Providing clear and comprehensive information on a topic"_s},
            {u"explanatory"_s, u"Explanatory"_s, u"Clarifying complex concepts and processes"_s},
            {u"descriptive"_s, u"Descriptive"_s, u"Detailed depiction of phenomena, experiments, or case studies"_s},
            {u"critical"_s, u"Critical"_s, u"Judging the validity and relevance of the research and its conclusions"_s},
            {u"comparative"_s, u"Comparative"_s, u"Juxtaposing different theories, data, or methods to highlight differences"_s},
            {u"speculative"_s, u"Speculative"_s, u"Exploring hypotheses and potential implications or future research"_s},
            {u"reflective"_s, u"Reflective"_s, u"Considering the research process and personal insights or experiences"_s},
            {u"narrative"_s, u"Narrative"_s, u"Telling a story to illustrate research findings or methodologies"_s},
            {u"humorous"_s, u"Humorous"_s, u"Light-hearted and engaging style to make content more relatable"_s},
            {u"optimistic"_s, u"Optimistic"_s, u"Highlighting positive findings and potential benefits"_s},
            {u"pessimistic"_s, u"Pessimistic"_s, u"Focusing on limitations, challenges, or negative outcomes"_s},
            {u"simple"_s, u"Simple"_s, u"Written for young readers, using basic vocabulary and clear explanations"_s},
            {u"casual"_s, u"Casual"_s, u"Conversational and relaxed style for easy, everyday reading"_s},
        };
    }
    std::vector<ChatOptionText> chatCitationStyles() const override
    {
        // Unlike the tones, these values keep their capitals and are spelled exactly like the
        // labels. Lower-casing them to match the lists above would change what is sent.
        return {
            {u"APA"_s, u"APA"_s, u"American Psychological Association style"_s},
            {u"MLA"_s, u"MLA"_s, u"Modern Language Association style"_s},
            {u"Chicago"_s, u"Chicago"_s, u"Chicago Manual of Style (Notes & Bibliography)"_s},
            {u"Harvard"_s, u"Harvard"_s, u"Author-date referencing style"_s},
            {u"Vancouver"_s, u"Vancouver"_s, u"Numeric referencing style widely used in medicine"_s},
        };
    }
};

// A text added to ChatTexts but not overridden above leaves the class abstract, and the build
// stops here with a clear message instead of deeper inside make_unique. The check has to come
// after the class body, since the trait needs a complete type. It covers the English table alone.
static_assert(!std::is_abstract_v<ChatTextsEn>, "the English table misses an entry of ChatTexts");

} // namespace

// The only way to reach the table from outside, as the class has no name beyond this file. Each
// call creates a new table that belongs to the caller, and the const in the return type limits
// callers to reading texts.
std::unique_ptr<const ChatTexts> englishChatTexts()
{
    return std::make_unique<ChatTextsEn>();
}

} // namespace velmora
