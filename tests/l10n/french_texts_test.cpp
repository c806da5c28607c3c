// The French tables against the English ones, as written: a French text equal to its English one is
// a translation forgotten, unless it is a name (the allow-list), and French sets a non-breaking
// space before ? ! : and ;.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velmora {
namespace {

// Each text of a table: its key and the string literals its entry returns, in order.
using Table = std::map<QString, QStringList>;

// The body of the entry whose header ends at `from`: from its opening brace to the matching one,
// string literals skipped.
QString bodyFrom(const QString& source, qsizetype from)
{
    const qsizetype open = source.indexOf(QLatin1Char('{'), from);
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i >= 0 && i < source.size(); ++i) {
        const QChar c = source[i];
        if (inString) {
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char('"')) {
                inString = false;
            }
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}') && --depth == 0) {
            return source.mid(open, i - open + 1);
        }
    }
    return {};
}

// A literal's text with its \uXXXX escapes read (the non-breaking spaces).
QString unescaped(QString text)
{
    static const QRegularExpression escape(QStringLiteral(R"(\\u([0-9a-fA-F]{4}))"));
    for (auto match = escape.match(text); match.hasMatch(); match = escape.match(text)) {
        text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    }
    return text;
}

Table readTable(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString source = QString::fromUtf8(file.readAll());
    static const QRegularExpression entry(QStringLiteral(R"(\b(\w+)\([^()]*\)\s*const\s+override)"));
    static const QRegularExpression literal(QStringLiteral(R"lit("((?:[^"\\]|\\.)*)")lit"));
    Table table;
    for (auto match = entry.globalMatch(source); match.hasNext();) {
        const auto found = match.next();
        QStringList literals;
        for (auto text = literal.globalMatch(bodyFrom(source, found.capturedEnd())); text.hasNext();) {
            literals << unescaped(text.next().captured(1));
        }
        table[found.captured(1)] = literals;
    }
    return table;
}

// Every table's name: the core one and each feature's.
std::map<QString, QString> tables()
{
    const QDir app(QStringLiteral(VELMORA_APP_SOURCE_DIR));
    std::map<QString, QString> found{{QStringLiteral("core"), app.filePath(QStringLiteral("core/l10n/core_texts"))}};
    for (const QString& feature : QDir(app.filePath(QStringLiteral("features"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = app.filePath(QStringLiteral("features/%1/l10n/%1_texts").arg(feature));
        if (QFile::exists(base + QStringLiteral("_fr.cpp"))) {
            found[feature] = base;
        }
    }
    return found;
}

// The texts that are the same in both languages on purpose.
// The brand and the assistant's names, words French shares ("Messages", "Services", "Notifications",
// "Conversation", "Transactions", "Points", "Image", "Images", "Sources", "OK", "Agents", "Actions",
// "Articles", "Chat", the degree "Master", the plan "Max"), the hour's "h", a sentence's closing full stop
// and the emoji panel's "No Recents", which the panel shows in English in either language.
const std::set<QString> kSameInBothLanguages = {
    QStringLiteral("auth.landingProductName"),
    QStringLiteral("auth.verifyEmailLimitOk"),
    QStringLiteral("chat.chatAgentsHeading"),
    QStringLiteral("chat.chatComposerField"),
    QStringLiteral("chat.chatEmojiNoRecents"),
    QStringLiteral("chat.chatFeatureAgents"),
    QStringLiteral("chat.chatFileDocumentsFilter"),
    QStringLiteral("chat.chatFileImagesFilter"),
    QStringLiteral("chat.chatFilePhotos"),
    QStringLiteral("chat.chatListTitle"),
    QStringLiteral("chat.chatPapersActions"),
    QStringLiteral("chat.chatPapersMaxPlan"),
    QStringLiteral("chat.chatRoomTitle"),
    QStringLiteral("chat.chatSlideshowSingle"),
    QStringLiteral("chat.chatSourceNumber"),
    QStringLiteral("chat.chatSources"),
    QStringLiteral("chat.chatTimeHours"),
    QStringLiteral("chat.chatUsageBalance"),
    QStringLiteral("chat.chatUsagePoints"),
    QStringLiteral("chat.chatUsageTransactions"),
    QStringLiteral("core.notificationBellLabel"),
    QStringLiteral("core.sidenavMessages"),
    QStringLiteral("core.sidenavOvik"),
    QStringLiteral("core.sidenavServices"),
    QStringLiteral("core.sidenavTransactions"),
    QStringLiteral("core.termsEnd"),
    QStringLiteral("home.homeMessages"),
    QStringLiteral("home.homeNavOvik"),
    QStringLiteral("home.homeNavServices"),
    QStringLiteral("home.homeTitleHome"),
    QStringLiteral("home.homeTitleServices"),
    QStringLiteral("library.libraryCourseTabArticles"),
    QStringLiteral("notification.notificationFallbackSubject"),
    QStringLiteral("notification.notificationTitle"),
    QStringLiteral("scholarship.scholarshipLevelMaster"),
    QStringLiteral("settings.editProfileImagesFilter"),
};

TEST(FrenchTexts, TablesAreReadFromTheSources)
{
    const auto all = tables();
    ASSERT_GE(all.size(), 2U);
    for (const auto& [name, base] : all) {
        EXPECT_FALSE(readTable(base + QStringLiteral("_en.cpp")).empty()) << name.toStdString();
    }
    const Table core = readTable(all.at(QStringLiteral("core")) + QStringLiteral("_fr.cpp"));
    EXPECT_EQ(core.at(QStringLiteral("wizardContinue")), QStringList{QStringLiteral("Continuer")});
}

TEST(FrenchTexts, EveryTextIsTranslatedButTheNamesOfTheAllowList)
{
    QStringList same;
    std::set<QString> allowedAndSame;
    for (const auto& [name, base] : tables()) {
        const Table english = readTable(base + QStringLiteral("_en.cpp"));
        const Table french = readTable(base + QStringLiteral("_fr.cpp"));
        for (const auto& [key, literals] : french) {
            const QString qualified = name + QLatin1Char('.') + key;
            const auto other = english.find(key);
            const bool equal = other != english.end() && !literals.isEmpty() && other->second == literals;
            if (equal && !kSameInBothLanguages.contains(qualified)) {
                same << QStringLiteral("%1 (\"%2\")").arg(qualified, literals.join(QStringLiteral("\", \"")));
            }
            if (equal && kSameInBothLanguages.contains(qualified)) {
                allowedAndSame.insert(qualified);
            }
        }
    }
    EXPECT_TRUE(same.isEmpty()) << "French texts equal to their English ones:\n" << same.join(QLatin1Char('\n')).toStdString();
    for (const QString& key : kSameInBothLanguages) {
        EXPECT_TRUE(allowedAndSame.contains(key)) << key.toStdString() << " is in the allow-list but differs in French (or is gone)";
    }
}

TEST(FrenchTexts, ANonBreakingSpaceStandsBeforeTheHighPunctuation)
{
    // A plain space, or none after a letter, before ? ! ; (and before a colon that ends a phrase).
    static const QRegularExpression wrong(QStringLiteral(R"(( [?!:;])|(\w[?!;])|(\w:( |$)))"));
    QStringList found;
    for (const auto& [name, base] : tables()) {
        for (const auto& [key, literals] : readTable(base + QStringLiteral("_fr.cpp"))) {
            for (const QString& text : literals) {
                if (wrong.match(text).hasMatch()) {
                    found << QStringLiteral("%1.%2: \"%3\"").arg(name, key, text);
                }
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace velmora
