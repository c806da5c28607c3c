// The English texts of the research chat.

#include "features/chat/l10n/chat_texts.h"

#include <type_traits>

namespace velmora {

namespace {

using namespace Qt::StringLiterals;

class ChatTextsEn final : public ChatTexts {
public:
    ChatTextsEn() : ChatTexts(QStringLiteral("en")) {}

    QString chatRoomTitle() const override { return QStringLiteral("Conversation"); }
    QString chatRoomOpening() const override { return QStringLiteral("Opening the conversation"); }
    QString chatRoomOpenFailed() const override { return QStringLiteral("This conversation could not be opened."); }
    QString chatRoomNoMessages() const override { return QStringLiteral("No messages yet. Say hello!"); }
    QString chatRoomYou() const override { return QStringLiteral("You"); }
    QString chatDateToday() const override { return QStringLiteral("Today"); }
    QString chatDateYesterday() const override { return QStringLiteral("Yesterday"); }
    QString chatRoomSettings() const override { return QStringLiteral("Chat settings"); }

    QString chatFeatureAgents() const override { return QStringLiteral("Agents"); }
    QString chatFeatureReportCustomization() const override { return QStringLiteral("Report Customization"); }
    QString chatUpgradeTitle() const override { return QStringLiteral("Oops! Premium Feature"); }
    QString chatUpgradeText(const QString& features, const QString& tier) const override
    {
        return QStringLiteral("You're trying to use %1, which requires at least a %2 plan to unlock.").arg(features, tier);
    }
    QString chatUpgradeButton() const override { return QStringLiteral("Upgrade"); }
    QString chatProjectTitle() const override { return QStringLiteral("Oops! You haven't created a project yet"); }
    QString chatProjectText() const override
    {
        return QStringLiteral("To use the Nerith agent, you need to create a project first.");
    }
    QString chatProjectButton() const override { return QStringLiteral("Create Project"); }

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
        return {{QStringLiteral("english"), QStringLiteral("English"), {}},
                {QStringLiteral("french"), QStringLiteral("French"), {}}};
    }
    std::vector<ChatOptionText> chatReportTones() const override
    {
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
        return {
            {u"APA"_s, u"APA"_s, u"American Psychological Association style"_s},
            {u"MLA"_s, u"MLA"_s, u"Modern Language Association style"_s},
            {u"Chicago"_s, u"Chicago"_s, u"Chicago Manual of Style (Notes & Bibliography)"_s},
            {u"Harvard"_s, u"Harvard"_s, u"Author-date referencing style"_s},
            {u"Vancouver"_s, u"Vancouver"_s, u"Numeric referencing style widely used in medicine"_s},
        };
    }
};

static_assert(!std::is_abstract_v<ChatTextsEn>, "the English table misses an entry of ChatTexts");

} // namespace

std::unique_ptr<const ChatTexts> englishChatTexts()
{
    return std::make_unique<ChatTextsEn>();
}

} // namespace velmora
