/*
 * Feeds sample JSON through the chat agent, ChatLlm, chat configuration and key-value
 * configuration models and compares what they write back. The table rows pair an input with the
 * whole form expected after reading and writing, or with a text that the failure should contain,
 * and the same FormRows suite runs them for all four models. Inputs are the shared samples with a
 * few keys changed or removed, so a row shows the effect of just those keys. The separate tests
 * cover what a written form can't show: colour choice, slugs, equality and hashing, decoded bytes
 * and debug text.
 */
#include "chat_samples.h"
#include "form_rows.h"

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

const auto kAgent = formOf<ChatAgentModel>();
const auto kLlm = formOf<ChatLlmModel>();
const auto kConfig = formOf<ChatConfigModel>();
const auto kConfiguration = formOf<ConfigurationModel>();

// The form written after reading an empty map, so these values are the defaults for missing keys.
// ChatConfig::getDefault() differs from it in llm_id alone: null here, an empty model there.
Json defaultConfigForm()
{
    return Json::parse(R"({
        "partner_id": null, "llm_id": null, "web_search_enabled": true, "report_type": "research_report",
        "report_source": "web", "report_tone": "objective", "report_citation_style": "APA", "language": "english"
    })");
}

// Agent fields are strict: a missing description fails rather than becoming null, false does not
// count as an empty slug, and the text "3" is not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    ChatAgent, FormRows,
    ::testing::Values(FormRow{"server agent", kAgent, samples::agent(), samples::agent()},
                      failingRow("no description", kAgent, without(samples::agent(), {"description"}),
                                 "\"description\""),
                      failingRow("false slug", kAgent, with(samples::agent(), {{"slug", false}}),
                                 "\"slug\""),
                      failingRow("text sequence", kAgent, with(samples::agent(), {{"sequence", "3"}}),
                                 "\"sequence\"")),
    testName);

// Six keys may be missing and then take defaults, while a missing provider fails. False is
// accepted for the avatar and becomes null, but model_type has a default only when it is missing:
// false there is an error.
INSTANTIATE_TEST_SUITE_P(
    ChatLlm, FormRows,
    ::testing::Values(
        FormRow{"server model", kLlm, samples::llm(), samples::llm()},
        FormRow{"defaults when missing", kLlm,
                without(samples::llm(), {"description", "active", "sequence", "model_type", "avatar",
                                         "token_to_point_rate"}),
                with(samples::llm(), {{"description", nullptr},
                                      {"active", true},
                                      {"sequence", 10},
                                      {"model_type", "basic"},
                                      {"avatar", nullptr},
                                      {"token_to_point_rate", 0.001}})},
        FormRow{"inactive stays inactive", kLlm, with(samples::llm(), {{"active", false}}),
                with(samples::llm(), {{"active", false}})},
        FormRow{"false for no logo", kLlm, with(samples::llm(), {{"avatar", false}}),
                with(samples::llm(), {{"avatar", nullptr}})},
        FormRow{"integer rate", kLlm, with(samples::llm(), {{"token_to_point_rate", 1}}),
                with(samples::llm(), {{"token_to_point_rate", 1.0}})},
        failingRow("logo that is not Base64", kLlm, with(samples::llm(), {{"avatar", "not base64!"}}),
                   "Base64"),
        failingRow("no provider", kLlm, without(samples::llm(), {"provider"}), "\"provider\""),
        failingRow("false model type", kLlm, with(samples::llm(), {{"model_type", false}}),
                   "\"model_type\""),
        failingRow("text sequence", kLlm, with(samples::llm(), {{"sequence", "10"}}), "\"sequence\"")),
    testName);

// Missing and false are different cases here. Without report_type the record gets
// "research_report", with false it gets an empty text, and with 3 the read fails. The text "false"
// for web_search_enabled is not parsed as a boolean and comes out as true. An error inside the
// nested model fails the whole configuration.
INSTANTIATE_TEST_SUITE_P(
    ChatConfig, FormRows,
    ::testing::Values(
        FormRow{"server configuration", kConfig, samples::config(), samples::config()},
        FormRow{"empty map", kConfig, Json::object(), defaultConfigForm()},
        FormRow{"false for no model", kConfig, with(samples::config(), {{"llm_id", false}}),
                with(samples::config(), {{"llm_id", nullptr}})},
        FormRow{"web search as text", kConfig, with(samples::config(), {{"web_search_enabled", "false"}}),
                with(samples::config(), {{"web_search_enabled", true}})},
        FormRow{"false texts read as empty", kConfig,
                with(samples::config(), {{"report_type", false}, {"report_tone", false}, {"language", false}}),
                with(samples::config(), {{"report_type", ""}, {"report_tone", ""}, {"language", ""}})},
        failingRow("number report type", kConfig, with(samples::config(), {{"report_type", 3}}),
                   "\"report_type\""),
        failingRow("text partner", kConfig, with(samples::config(), {{"partner_id", "9"}}),
                   "\"partner_id\""),
        failingRow("model without a name", kConfig,
                   with(samples::config(), {{"llm_id", without(samples::llm(), {"name"})}}),
                   "\"name\"")),
    testName);

// All three keys may be missing and are then written as null, yet a value of the wrong type still
// fails: false is no empty key and "4" is no id. The value itself can be any JSON, such as an
// object, and is written unchanged.
INSTANTIATE_TEST_SUITE_P(
    Configuration, FormRows,
    ::testing::Values(FormRow{"server setting", kConfiguration, samples::configuration(), samples::configuration()},
                      FormRow{"any value as sent", kConfiguration,
                              with(samples::configuration(), {{"key", "project"}, {"value", Json{{"count", 1}}}}),
                              with(samples::configuration(), {{"key", "project"}, {"value", Json{{"count", 1}}}})},
                      FormRow{"empty map", kConfiguration, Json::object(),
                              Json{{"id", nullptr}, {"key", nullptr}, {"value", nullptr}}},
                      failingRow("false key", kConfiguration, with(samples::configuration(), {{"key", false}}),
                                 "\"key\""),
                      failingRow("text id", kConfiguration, with(samples::configuration(), {{"id", "4"}}), "\"id\"")),
    testName);

// Every role has a colour of its own, so a wrong pick shows up as a mismatch. No slug row expects
// the warning colour.
const ThemeColors kTheme{.primary = QColor::fromRgba(0xFF3344CC),
                         .onPrimary = Qt::white,
                         .status = StatusColors{.success = QColor::fromRgba(0xFF00AA00),
                                                .warning = QColor::fromRgba(0xFFAA5500),
                                                .accent = QColor::fromRgba(0xFF7700AA)}};

TEST(ChatAgentRecord, ColourFollowsTheSlugInAnyLetterCase)
{
    // Search gives the success colour and nerith the accent, whatever the letter case. Any other
    // slug in the table, as well as no slug, falls back to primary.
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
    // The enumerator's name and the slug differ here, so a slug can't be derived from the
    // enumerator's name.
    EXPECT_EQ(agentSlug(AgentTypes::paper), QStringLiteral("nerith"));
}

TEST(ChatLlmRecord, ModelsWithTheSameValuesAreEqualEvenFromSeparateReads)
{
    // Two reads give two independent records, so equality has to come from their values and not
    // from shared data.
    const ChatLlm first = ChatLlmModel::fromJson(samples::llm());
    const ChatLlm second = ChatLlmModel::fromJson(samples::llm());
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    // The set keeps one entry only if the hash and the equality operator agree; equal records with
    // different hashes could both stay.
    EXPECT_EQ(QSet<ChatLlm>({first, second}).size(), 1);

    // Each line changes one thing, the logo's bytes, its presence or the rate, and that alone must
    // make the records unequal.
    EXPECT_NE(first, ChatLlmModel::fromJson(with(samples::llm(), {{"avatar", "iVBORw0KGgA="}})));
    EXPECT_NE(first, ChatLlmModel::fromJson(without(samples::llm(), {"avatar"})));
    EXPECT_NE(first, ChatLlmModel::fromJson(with(samples::llm(), {{"token_to_point_rate", 0.003}})));

    // NaN is unequal to itself, so a model with such a rate must not equal even itself. A shortcut
    // for comparing an object with itself would break this.
    ChatLlm nan = first;
    nan.tokenToPointRate = std::nan("");
    EXPECT_NE(nan, nan);
}

TEST(ChatLlmRecord, LogoIsDecodedFromBase64)
{
    const ChatLlm llm = ChatLlmModel::fromJson(samples::llm());
    // Stops the test before the next line would dereference an empty optional.
    ASSERT_TRUE(llm.avatar);
    EXPECT_EQ(*llm.avatar, QByteArray::fromHex("89504e470d0a1a0a"));
}

TEST(ChatLlmRecord, TextFormNamesTheModel)
{
    QString text;
    // Without nospace(), QDebug would put spaces between the streamed items and the text would not
    // match exactly. The avatar, description, sequence and rate are not part of the text.
    QDebug(&text).nospace() << ChatLlmModel::fromJson(samples::llm());
    EXPECT_EQ(text, QStringLiteral("ChatLlm(name: Corvid Large, technicalName: corvid-large, provider: corvid, "
                                   "modelType: advanced, active: true)"));
}

TEST(ChatConfigRecord, DefaultHasTheEmptyModelAndTheStandardReport)
{
    const ChatConfig config = ChatConfig::getDefault();
    // The default model has the same values that a ChatLlm read gives for missing keys (sequence
    // 10, "basic", 0.001), with empty texts for its required names and provider.
    EXPECT_EQ(ChatConfigModel::toJson(config),
              with(defaultConfigForm(), {{"llm_id", Json::parse(R"({
                  "name": "", "technical_name": "", "description": null, "active": true, "sequence": 10,
                  "provider": "", "model_type": "basic", "avatar": null, "token_to_point_rate": 0.001})")}}));
    // The default survives the cache like any configuration.
    EXPECT_EQ(ChatConfigModel::fromJson(ChatConfigModel::toJson(config)), config);
}

} // namespace
} // namespace velmora::test
