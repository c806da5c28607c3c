/*
 * Checks the configuration holder from unloaded to loaded and reloaded: lookups throw until load
 * has supplied a map of values and an assets folder, after which value reads from the map and
 * resolvePath builds on the folder.
 */
#include "core/config/app_config.h"

#include <QDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(AppConfig, ReadingBeforeLoadingFails)
{
    AppConfig config;
    EXPECT_FALSE(config.isLoaded());
    try {
        // Reaching the line after this one means nothing was thrown, so the test fails there; the
        // catch block checks the message as well as the type.
        config.value(QStringLiteral("RESEARCH_ERP"));
        ADD_FAILURE() << "read before load";
    } catch (const ConfigNotLoaded& error) {
        EXPECT_STREQ(error.what(), "The configuration has not been loaded.");
    }
    EXPECT_THROW(config.resolvePath(QStringLiteral("key.pem")), ConfigNotLoaded);
}

TEST(AppConfig, GivesValuesByKeyAndEmptyTextForAbsentKeys)
{
    AppConfig config;
    config.load({{QStringLiteral("MS_DB"), QStringLiteral("velmora")}}, QStringLiteral("/opt/velmora/data"));
    EXPECT_TRUE(config.isLoaded());
    EXPECT_EQ(config.value(QStringLiteral("MS_DB")), "velmora");
    // After loading, an unknown key no longer throws, so callers see a missing setting as empty
    // text.
    EXPECT_EQ(config.value(QStringLiteral("RESEARCH_ERP")), "");

    // A reload replaces every value.
    config.load({{QStringLiteral("RESEARCH_ERP"), QStringLiteral("https://erp.example.com")}}, QStringLiteral("/srv"));
    EXPECT_EQ(config.value(QStringLiteral("MS_DB")), "");
    EXPECT_EQ(config.value(QStringLiteral("RESEARCH_ERP")), "https://erp.example.com");
}

TEST(AppConfig, FileSettingsStartAtTheAssetsFolder)
{
    AppConfig config;
    // An empty map still counts as loaded, so paths resolve without any values. The relative path
    // is joined to the folder, while the absolute one comes back unchanged.
    config.load({}, QStringLiteral("/opt/velmora/data"));
    EXPECT_EQ(config.resolvePath(QStringLiteral("keys/server.pem")), "/opt/velmora/data/keys/server.pem");
    EXPECT_EQ(config.resolvePath(QStringLiteral("/etc/velmora/server.pem")), "/etc/velmora/server.pem");
}

} // namespace
} // namespace velmora
