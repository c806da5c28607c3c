#include "chat_samples.h"
#include "record_forms.h"

#include "core/common/enums/agent_types.h"
#include "core/common/models/chat_agent_model.h"
#include "core/common/models/chat_config_model.h"
#include "core/common/models/chat_llm_model.h"
#include "core/common/models/configuration_model.h"

#include <QDebug>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::test {
namespace {

const ReadAndWrite kAgent = readAndWrite<ChatAgentModel>();
const ReadAndWrite kLlm = readAndWrite<ChatLlmModel>();
const ReadAndWrite kConfig = readAndWrite<ChatConfigModel>();
const ReadAndWrite kConfiguration = readAndWrite<ConfigurationModel>();

Json defaultConfigForm()
{
    return Json::parse(R"({
        "partner_id": null, "llm_id": null, "web_search_enabled": true, "report_type": "research_report",
        "report_source": "web", "report_tone": "objective", "report_citation_style": "APA", "language": "english"
    })");
}

INSTANTIATE_TEST_SUITE_P(
    ChatAgent, RecordForm,
    ::testing::Values(RecordCase{"server agent", kAgent, samples::agent(), samples::agent()},
                      RecordCase{"no description", kAgent, without(samples::agent(), {"description"}), std::nullopt,
                                 "\"description\""},
                      RecordCase{"false slug", kAgent, with(samples::agent(), {{"slug", false}}), std::nullopt,
                                 "\"slug\""},
                      RecordCase{"text sequence", kAgent, with(samples::agent(), {{"sequence", "3"}}), std::nullopt,
                                 "\"sequence\""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    ChatLlm, RecordForm,
    ::testing::Values(
        RecordCase{"server model", kLlm, samples::llm(), samples::llm()},
        RecordCase{"defaults when missing", kLlm,
                   without(samples::llm(), {"description", "active", "sequence", "model_type", "avatar",
                                            "token_to_point_rate"}),
                   with(samples::llm(), {{"description", nullptr}, {"active", true}, {"sequence", 10},
                                         {"model_type", "basic"}, {"avatar", nullptr}, {"token_to_point_rate", 0.001}})},
        RecordCase{"inactive stays inactive", kLlm, with(samples::llm(), {{"active", false}}),
                   with(samples::llm(), {{"active", false}})},
        RecordCase{"false for no logo", kLlm, with(samples::llm(), {{"avatar", false}}),
                   with(samples::llm(), {{"avatar", nullptr}})},
        RecordCase{"integer rate", kLlm, with(samples::llm(), {{"token_to_point_rate", 1}}),
                   with(samples::llm(), {{"token_to_point_rate", 1.0}})},
        RecordCase{"logo that is not Base64", kLlm, with(samples::llm(), {{"avatar", "not base64!"}}), std::nullopt,
                   "Base64"},
        RecordCase{"no provider", kLlm, without(samples::llm(), {"provider"}), std::nullopt, "\"provider\""},
        RecordCase{"false model type", kLlm, with(samples::llm(), {{"model_type", false}}), std::nullopt,
                   "\"model_type\""},
        RecordCase{"text sequence", kLlm, with(samples::llm(), {{"sequence", "10"}}), std::nullopt, "\"sequence\""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    ChatConfig, RecordForm,
    ::testing::Values(
        RecordCase{"server configuration", kConfig, samples::config(), samples::config()},
        RecordCase{"empty map", kConfig, Json::object(), defaultConfigForm()},
        RecordCase{"false for no model", kConfig, with(samples::config(), {{"llm_id", false}}),
                   with(samples::config(), {{"llm_id", nullptr}})},
        RecordCase{"web search as text", kConfig, with(samples::config(), {{"web_search_enabled", "false"}}),
                   with(samples::config(), {{"web_search_enabled", true}})},
        RecordCase{"false report type", kConfig, with(samples::config(), {{"report_type", false}}), std::nullopt,
                   "\"report_type\""},
        RecordCase{"text partner", kConfig, with(samples::config(), {{"partner_id", "9"}}), std::nullopt,
                   "\"partner_id\""},
        RecordCase{"model without a name", kConfig,
                   with(samples::config(), {{"llm_id", without(samples::llm(), {"name"})}}), std::nullopt,
                   "\"name\""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Configuration, RecordForm,
    ::testing::Values(RecordCase{"server setting", kConfiguration, samples::configuration(), samples::configuration()},
                      RecordCase{"any value as sent", kConfiguration,
                                 with(samples::configuration(), {{"key", "project"}, {"value", Json{{"count", 1}}}}),
                                 with(samples::configuration(), {{"key", "project"}, {"value", Json{{"count", 1}}}})},
                      RecordCase{"empty map", kConfiguration, Json::object(),
                                 Json{{"id", nullptr}, {"key", nullptr}, {"value", nullptr}}},
                      RecordCase{"false key", kConfiguration, with(samples::configuration(), {{"key", false}}),
                                 std::nullopt, "\"key\""},
                      RecordCase{"text id", kConfiguration, with(samples::configuration(), {{"id", "4"}}),
                                 std::nullopt, "\"id\""}),
    caseName);

const ThemeColors kTheme{.primary = QColor::fromRgba(0xFF3344CC),
                         .onPrimary = Qt::white,
                         .status = StatusColors{.success = QColor::fromRgba(0xFF00AA00),
                                                .warning = QColor::fromRgba(0xFFAA5500),
                                                .accent = QColor::fromRgba(0xFF7700AA)}};

TEST(ChatAgentRecord, ColourFollowsTheSlugInAnyLetterCase)
{
    const struct {
        std::optional<QString> slug;
        QRgb colour;
    } rows[] = {
        {QStringLiteral("chat"), 0xFF3344CC},   {QStringLiteral("search"), 0xFF00AA00},
        {QStringLiteral("Search"), 0xFF00AA00}, {QStringLiteral("research"), 0xFF3344CC},
        {QStringLiteral("NERITH"), 0xFF7700AA}, {QStringLiteral("summary"), 0xFF3344CC},
        {std::nullopt, 0xFF3344CC},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChatAgent::getColorFromSlug(row.slug, kTheme).rgba(), row.colour)
            << row.slug.value_or("none").toStdString();
    }
}

TEST(AgentTypesEnum, EachChoiceStandsForItsAgentSlug)
{
    EXPECT_EQ(agentSlug(AgentTypes::chat), QStringLiteral("chat"));
    EXPECT_EQ(agentSlug(AgentTypes::search), QStringLiteral("search"));
    EXPECT_EQ(agentSlug(AgentTypes::research), QStringLiteral("research"));
    EXPECT_EQ(agentSlug(AgentTypes::paper), QStringLiteral("nerith"));
}

TEST(ChatLlmRecord, ModelsWithTheSameValuesAreEqualEvenFromSeparateReads)
{
    const ChatLlm first = ChatLlmModel::fromJson(samples::llm());
    const ChatLlm second = ChatLlmModel::fromJson(samples::llm());
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(QSet<ChatLlm>({first, second}).size(), 1);

    EXPECT_NE(first, ChatLlmModel::fromJson(with(samples::llm(), {{"avatar", "iVBORw0KGgA="}})));
    EXPECT_NE(first, ChatLlmModel::fromJson(without(samples::llm(), {"avatar"})));
    EXPECT_NE(first, ChatLlmModel::fromJson(with(samples::llm(), {{"token_to_point_rate", 0.003}})));

    ChatLlm nan = first;
    nan.tokenToPointRate = std::nan("");
    EXPECT_NE(nan, nan);
}

TEST(ChatLlmRecord, LogoIsDecodedFromBase64)
{
    const ChatLlm llm = ChatLlmModel::fromJson(samples::llm());
    ASSERT_TRUE(llm.avatar);
    EXPECT_EQ(*llm.avatar, QByteArray::fromHex("89504e470d0a1a0a"));
}

TEST(ChatLlmRecord, TextFormNamesTheModel)
{
    QString text;
    QDebug(&text).nospace() << ChatLlmModel::fromJson(samples::llm());
    EXPECT_EQ(text, QStringLiteral("ChatLlm(name: Corvid Large, technicalName: corvid-large, provider: corvid, "
                                   "modelType: advanced, active: true)"));
}

TEST(ChatConfigRecord, DefaultHasTheEmptyModelAndTheStandardReport)
{
    const ChatConfig config = ChatConfig::getDefault();
    EXPECT_EQ(ChatConfigModel::toJson(config),
              with(defaultConfigForm(), {{"llm_id", Json::parse(R"({
                  "name": "", "technical_name": "", "description": null, "active": true, "sequence": 10,
                  "provider": "", "model_type": "basic", "avatar": null, "token_to_point_rate": 0.001})")}}));
    // The default survives the cache like any configuration.
    EXPECT_EQ(ChatConfigModel::fromJson(ChatConfigModel::toJson(config)), config);
}

} // namespace
} // namespace velmora::test
