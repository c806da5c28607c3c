/*
 * Checks how a message store, with separate lists of messages, partners and attachments, is turned
 * into joined messages. Most tests start from a store built by storeMessage() and messageStore(),
 * alter some keys and compare the ids that come out, in order. The cases cover joining, filtering,
 * optional lists and damaged entries. A wrong type for a whole list makes the parser throw,
 * whereas a bad element costs only the messages that depend on it.
 */
#include "core/services/research/bus/parse_response_to_message.h"

#include "message_store.h"

#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test {
namespace {

std::vector<qint64> idsOf(const std::vector<Message>& messages)
{
    std::vector<qint64> ids;
    for (const Message& message : messages) {
        ids.push_back(message.id);
    }
    return ids;
}

Json attachment(qint64 id, const char* name)
{
    return Json{{"id", id},          {"name", name},      {"mimetype", "application/pdf"},
                {"type", "binary"},  {"size", 10},        {"checksum", "abc"}};
}

// Messages of two threads, one reply, one redirect notice and one unreadable message.
Json sampleStore()
{
    Json parent = storeMessage(1, 7, 5, QStringLiteral("<p>Question</p>"));
    parent["attachment_ids"] = {31};
    Json reply = storeMessage(2, 8, 5, QStringLiteral("<p>Answer</p>"));
    reply["parentMessage"] = 1;
    // Listed in the reverse of the store's order, so the joining test can tell which of the two
    // orders the result follows.
    reply["attachment_ids"] = {32, 31};
    Json orphan = storeMessage(3, 7, 5, QStringLiteral("reply to a message not in the store"));
    // No message has this id, so the reply must come out without a parent instead of being
    // dropped.
    orphan["parentMessage"] = 999;
    Json unreadable = storeMessage(5, 7, 5, QStringLiteral("no write date"));
    unreadable.erase("write_date");
    Json store = messageStore({parent, reply, orphan, storeMessage(4, 7, 9, QStringLiteral("other thread")), unreadable,
                               storeMessage(6, 8, 5, QStringLiteral("<div class=\"o_channel_redirect\">moved</div>"))},
                              {{7, QStringLiteral("Ada")}, {8, QStringLiteral("Grace")}});
    // Attachment 33 is referenced by no message and must not turn up in any result.
    store["ir.attachment"] = {attachment(31, "a.pdf"), attachment(32, "b.pdf"), attachment(33, "c.pdf")};
    return store;
}

TEST(ParseResponseToMessage, JoinsAuthorsParentsAndAttachmentsInStoreOrder)
{
    const std::vector<Message> messages = parseResponseToMessage(sampleStore());

    // The unreadable message and the redirect notice are left out; the rest keep the store's order.
    EXPECT_EQ(idsOf(messages), (std::vector<qint64>{1, 2, 3, 4}));
    const Message& reply = messages[1];
    ASSERT_TRUE(reply.author);
    EXPECT_EQ(reply.author->name, "Grace");
    // Attachments in the store's order, not the order of the ids.
    ASSERT_EQ(reply.attachments.size(), 2u);
    EXPECT_EQ(reply.attachments[0].id, 31);
    EXPECT_EQ(reply.attachments[1].id, 32);
    ASSERT_TRUE(reply.parentMessage);
    EXPECT_EQ(reply.parentMessage->id, 1);
    EXPECT_EQ(reply.parentMessage->author->name, "Ada");
    ASSERT_EQ(reply.parentMessage->attachments.size(), 1u);
    EXPECT_EQ(reply.parentMessage->attachments[0].id, 31);
    // The chain ends here because message 1 carries false as its own parent.
    EXPECT_FALSE(reply.parentMessage->parentMessage);

    EXPECT_FALSE(messages[2].parentMessage) << "a parent that is not in the store gives false";
    EXPECT_FALSE(messages[0].parentMessage);
}

TEST(ParseResponseToMessage, LeavesOutWhatTheFilterNames)
{
    struct Case {
        const char* name;
        MessageStoreFilter filter;
        std::vector<qint64> ids;
    };
    // Without a filter the sample gives 1, 2, 3 and 4. Author 7 wrote 1, 3 and 4, so leaving that
    // author out keeps reply 2, even though its parent is by author 7. The last message id removes
    // just the message with that id, neither older nor newer ones. In the combined case channel 5
    // leaves 1, 2 and 3, dropping author 8 takes 2 away, and dropping id 3 leaves 1.
    const std::vector<Case> cases = {
        {"channel 5", {.channelId = 5}, {1, 2, 3}},
        {"channel 9", {.channelId = 9}, {4}},
        {"without author 7", {.excludeAuthorId = 7}, {2}},
        {"without the last message", {.lastMessageId = 2}, {1, 3, 4}},
        {"all at once", {.channelId = 5, .excludeAuthorId = 8, .lastMessageId = 3}, {1}},
    };
    const Json store = sampleStore();
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(parseResponseToMessage(store, c.filter)), c.ids) << c.name;
    }
}

TEST(ParseResponseToMessage, AnAuthorMissingFromTheStoreKeepsItsReference)
{
    const Json store = messageStore({storeMessage(1, 42, 5, QStringLiteral("hi"))}, {{7, QStringLiteral("Ada")}});

    const std::vector<Message> joined = parseResponseToMessage(store);
    ASSERT_EQ(joined.size(), 1u);
    ASSERT_TRUE(joined[0].author);
    EXPECT_EQ(joined[0].author->id, 42);
    // The partner list knows only author 7, so the id survives from the message itself and the
    // name stays unset.
    EXPECT_EQ(joined[0].author->name, std::nullopt);

    // Without joining, every author stays the store's reference.
    const Json named = messageStore({storeMessage(1, 7, 5, QStringLiteral("hi"))}, {{7, QStringLiteral("Ada")}});
    // The partner list does hold author 7 this time, so a missing name can only come from the
    // switched-off joining.
    const std::vector<Message> unjoined = parseResponseToMessage(named, {.processAuthor = false});
    ASSERT_EQ(unjoined.size(), 1u);
    EXPECT_EQ(unjoined[0].author->id, 7);
    EXPECT_EQ(unjoined[0].author->name, std::nullopt);
}

TEST(ParseResponseToMessage, ReadsWhatAStoreMayLeaveOutAndRefusesWhatIsNotAStore)
{
    // A missing message list and a null one both count as empty and do not throw.
    EXPECT_TRUE(parseResponseToMessage(Json::object()).empty());
    EXPECT_TRUE(parseResponseToMessage(Json{{"mail.message", nullptr}}).empty());
    // Messages without the partner and attachment lists still read, with their references.
    const std::vector<Message> bare = parseResponseToMessage(Json{{"mail.message", {storeMessage(1, 7, 5, "x")}}});
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].author->id, 7);

    // The last store has no message list at all, yet it is refused because its partner list is a
    // number: each list's type matters even when there is nothing to join.
    for (const Json& notAStore : {Json::array(), Json(7), Json{{"mail.message", "x"}}, Json{{"res.partner", 3}}}) {
        EXPECT_THROW(parseResponseToMessage(notAStore), json::ReadError) << notAStore.dump();
    }
    // Elements that are not messages are left out, the rest is read.
    const Json mixed{{"mail.message", {7, "x", nullptr, storeMessage(2, 7, 5, "kept")}}};
    EXPECT_EQ(idsOf(parseResponseToMessage(mixed)), std::vector<qint64>{2});
}

// Damage in a store leaves out exactly the messages it touches: a reply is read with its parent, so a
// parent that cannot be read takes its replies with it, and nothing else.
TEST(ParseResponseToMessage, DamageLeavesOutOnlyTheMessagesItTouches)
{
    struct Case {
        const char* name;
        std::function<void(Json& parent, Json& reply)> damage;
        std::vector<qint64> ids;
    };
    // Messages 2 and 3 both reply to 1, and 4 stands alone. Damage to 1 therefore leaves only 4,
    // while damage to 2 leaves 1, 3 and 4. A parent given as the string "1" is no id, so message 2
    // is still read, but without a parent.
    const std::vector<Case> cases = {
        {"nothing damaged", [](Json&, Json&) {}, {1, 2, 3, 4}},
        {"the parent without a write date", [](Json& parent, Json&) { parent.erase("write_date"); }, {4}},
        {"the parent without attachment ids", [](Json& parent, Json&) { parent.erase("attachment_ids"); }, {4}},
        {"the parent's attachment ids not a list", [](Json& parent, Json&) { parent["attachment_ids"] = 31; }, {4}},
        {"one reply without attachment ids", [](Json&, Json& reply) { reply.erase("attachment_ids"); }, {1, 3, 4}},
        {"one reply whose author is not a map", [](Json&, Json& reply) { reply["author"] = 8; }, {1, 3, 4}},
        {"one reply whose parent is not an id", [](Json&, Json& reply) { reply["parentMessage"] = "1"; }, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Json parent = storeMessage(1, 7, 5, QStringLiteral("<p>Question</p>"));
        parent["attachment_ids"] = {31};
        Json reply = storeMessage(2, 8, 5, QStringLiteral("<p>Answer</p>"));
        reply["parentMessage"] = 1;
        Json second = storeMessage(3, 8, 5, QStringLiteral("<p>Another answer</p>"));
        second["parentMessage"] = 1;
        // Must run before messageStore() copies the messages into the store, or the damage would
        // not reach it. The messages are built anew for each case, so no damage carries over to
        // the next.
        c.damage(parent, reply);
        Json store = messageStore({parent, reply, second, storeMessage(4, 7, 5, QStringLiteral("unrelated"))},
                                  {{7, QStringLiteral("Ada")}, {8, QStringLiteral("Grace")}});
        store["ir.attachment"] = {attachment(31, "a.pdf")};

        const std::vector<Message> messages = parseResponseToMessage(store);
        EXPECT_EQ(idsOf(messages), c.ids) << c.name;
        for (const Message& message : messages) {
            // Message 2 has no parent in the case with the string id, hence the check before
            // following the pointer.
            if (message.parentMessage) {
                // Every reply gets its whole parent: author and attachments joined.
                EXPECT_EQ(message.parentMessage->author->name, "Ada") << c.name;
                ASSERT_EQ(message.parentMessage->attachments.size(), 1u) << c.name;
                EXPECT_EQ(message.parentMessage->attachments[0].name, "a.pdf") << c.name;
            }
        }
    }
}

TEST(ParseResponseToMessage, DoesNotChangeTheStore)
{
    // The sample has authors, parents and attachments to join, so a parser that joined them inside
    // its input would show up as a difference from the copy.
    const Json store = sampleStore();
    const Json before = store;
    parseResponseToMessage(store);
    EXPECT_EQ(store, before);
}

} // namespace
} // namespace velmora::test
