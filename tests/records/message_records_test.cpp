/*
 * Pins down how chat messages, their authors and their attachments travel between JSON and
 * records. The tables run changed samples through each form; the single tests then look closer at
 * number types, parent pointers, copies, equality and debug text. There, an expected failure goes
 * through json::readJson, which yields a result holding the error, while readMessage serves
 * samples that must read. Parents need the most care, since a message can hold a whole message
 * that holds another.
 */
#include "chat_samples.h"
#include "form_rows.h"

#include "core/common/models/attachment_model.h"
#include "core/common/models/message_author_model.h"
#include "core/common/models/message_model.h"
#include "core/utils/json_reading.h"
#include "log_capture.h"

#include <QDebug>
#include <QSet>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const auto kAuthor = formOf<MessageAuthorModel>();
const auto kAttachment = formOf<AttachmentModel>();
const auto kMessage = formOf<MessageModel>();

// An author needs nothing but its id: {"id": 7} reads, with the flags false, email, name, userId
// and write_date null, and im_status an empty text. That last fallback differs from the other
// texts, which become null. write_date may be null or absent but not false.
INSTANTIATE_TEST_SUITE_P(
    MessageAuthor, FormRows,
    ::testing::Values(
        FormRow{"server author", kAuthor, samples::author(), samples::author()},
        FormRow{"false for empty", kAuthor,
                with(samples::author(), {{"active", false}, {"email", false}, {"im_status", false},
                                         {"isInternalUser", false}, {"is_company", false}, {"name", false},
                                         {"userId", false}, {"write_date", nullptr}}),
                with(samples::author(), {{"active", false}, {"email", nullptr}, {"im_status", ""},
                                         {"isInternalUser", false}, {"is_company", false}, {"name", nullptr},
                                         {"userId", nullptr}, {"write_date", nullptr}})},
        FormRow{"only an id", kAuthor, Json{{"id", 7}},
                Json::parse(R"({"active": false, "email": null, "id": 7, "im_status": "", "isInternalUser": false,
                                "is_company": false, "name": null, "userId": null, "write_date": null})")},
        failingRow("text id", kAuthor, with(samples::author(), {{"id", "7"}}), "\"id\""),
        failingRow("no id", kAuthor, without(samples::author(), {"id"}), "\"id\""),
        failingRow("false write date", kAuthor, with(samples::author(), {{"write_date", false}}),
                   "\"write_date\""),
        failingRow("not a map", kAuthor, Json::array({7}), "author")),
    testName);

// The written form carries the access token unchanged, in contrast to the debug text tested
// further down. A false token becomes an empty text and a null isVoice becomes false, but a false
// name or a missing checksum fails, and the size is not converted from text: 482133 reads,
// "482133" does not.
INSTANTIATE_TEST_SUITE_P(
    Attachment, FormRows,
    ::testing::Values(
        FormRow{"server attachment", kAttachment, samples::attachment(), samples::attachment()},
        FormRow{"false for empty", kAttachment,
                with(samples::attachment(), {{"isVoice", nullptr}, {"access_token", false}}),
                with(samples::attachment(), {{"isVoice", false}, {"access_token", ""}})},
        FormRow{"voice note", kAttachment,
                with(samples::attachment(), {{"name", "note.ogg"}, {"mimetype", "audio/ogg"}, {"isVoice", true}}),
                with(samples::attachment(), {{"name", "note.ogg"}, {"mimetype", "audio/ogg"}, {"isVoice", true}})},
        failingRow("text size", kAttachment, with(samples::attachment(), {{"size", "482133"}}),
                   "\"size\""),
        failingRow("no checksum", kAttachment, without(samples::attachment(), {"checksum"}),
                   "\"checksum\""),
        failingRow("false name", kAttachment, with(samples::attachment(), {{"name", false}}),
                   "\"name\"")),
    testName);

// Gives the sample's parent, message 4210, the parent passed in, so a test can add a third
// generation. It works on a copy, and the sample stays as it is for the other rows.
Json parentWithOwnParent(Json ownParent)
{
    Json parent = samples::message()["parentMessage"];
    parent["parentMessage"] = std::move(ownParent);
    return parent;
}

// Null and false are not interchangeable: null attachments become an empty list, false attachments
// fail. A false or absent state falls back to "in_progress". Null points differ too, as
// research_points stays null and purchase_points becomes false. Follow-up questions are read
// leniently, so ["Why?", 3, "How?"] keeps its two texts, while an agent, paper or attachment that
// cannot be read fails the whole message. A parent sent as the id 4210 is dropped, not refused.
INSTANTIATE_TEST_SUITE_P(
    Message, FormRows,
    ::testing::Values(
        FormRow{"server answer", kMessage, samples::message(), samples::message()},
        FormRow{"false for empty", kMessage,
                with(samples::message(),
                     {{"body", false}, {"create_date", false}, {"date", false}, {"default_subject", false},
                      {"email_from", false}, {"message_type", false}, {"model", false}, {"parentMessage", false},
                      {"record_name", false}, {"subject", false}, {"subtype_description", false},
                      {"agent_type_id", false}, {"follow_up_questions", false}, {"report", false},
                      {"state", false}, {"job_uuid", false}}),
                with(samples::message(),
                     {{"body", nullptr}, {"create_date", nullptr}, {"date", nullptr}, {"default_subject", nullptr},
                      {"email_from", nullptr}, {"message_type", nullptr}, {"model", nullptr},
                      {"parentMessage", nullptr}, {"record_name", nullptr}, {"subject", nullptr},
                      {"subtype_description", nullptr}, {"agent_type_id", nullptr},
                      {"follow_up_questions", Json::array()}, {"report", nullptr}, {"state", "in_progress"},
                      {"job_uuid", nullptr}})},
        FormRow{"null for defaults", kMessage,
                with(samples::message(),
                     {{"attachments", nullptr}, {"is_discussion", nullptr}, {"is_note", nullptr},
                      {"linkPreviews", nullptr}, {"notifications", nullptr}, {"reactions", nullptr},
                      {"needaction", nullptr}, {"recipients", nullptr}, {"research_points", nullptr},
                      {"purchase_points", nullptr}, {"sources", nullptr}, {"articles", nullptr}}),
                with(samples::message(),
                     {{"attachments", Json::array()}, {"is_discussion", false}, {"is_note", false},
                      {"linkPreviews", Json::array()}, {"notifications", Json::array()},
                      {"reactions", Json::array()}, {"needaction", false}, {"recipients", Json::array()},
                      {"research_points", nullptr}, {"purchase_points", false}, {"sources", Json::array()},
                      {"articles", Json::array()}})},
        FormRow{"no state", kMessage, without(samples::message(), {"state"}),
                with(samples::message(), {{"state", "in_progress"}})},
        // An integer is a valid real: one such message must not fail its whole channel.
        FormRow{"integer research points", kMessage, with(samples::message(), {{"research_points", 10}}),
                with(samples::message(), {{"research_points", 10.0}})},
        FormRow{"parent given by id", kMessage, with(samples::message(), {{"parentMessage", 4210}}),
                with(samples::message(), {{"parentMessage", nullptr}})},
        FormRow{"parent whose own parent is an id", kMessage,
                with(samples::message(), {{"parentMessage", parentWithOwnParent(4100)}}), samples::message()},
        FormRow{"follow-up questions as a map", kMessage,
                with(samples::message(), {{"follow_up_questions", Json{{"a", "b"}}}}),
                with(samples::message(), {{"follow_up_questions", Json::array()}})},
        FormRow{"follow-up questions with a number", kMessage,
                with(samples::message(), {{"follow_up_questions", Json::array({"Why?", 3, "How?"})}}),
                with(samples::message(), {{"follow_up_questions", Json::array({"Why?", "How?"})}})},
        failingRow("no write date", kMessage, without(samples::message(), {"write_date"}),
                   "\"write_date\""),
        failingRow("no thread id", kMessage, without(samples::message(), {"res_id"}), "\"res_id\""),
        failingRow("no id", kMessage, without(samples::message(), {"id"}), "\"id\""),
        failingRow("no author", kMessage, without(samples::message(), {"author"}), "\"author\""),
        failingRow("false author", kMessage, with(samples::message(), {{"author", false}}),
                   "\"author\""),
        failingRow("no attachment ids", kMessage, without(samples::message(), {"attachment_ids"}),
                   "\"attachment_ids\""),
        failingRow("text research points", kMessage, with(samples::message(), {{"research_points", "10"}}),
                   "\"research_points\""),
        failingRow("false attachments", kMessage, with(samples::message(), {{"attachments", false}}),
                   "\"attachments\""),
        failingRow("attachment that is an id", kMessage,
                   with(samples::message(), {{"attachments", Json::array({311})}}), "attachment"),
        failingRow("agent without a slug", kMessage,
                   with(samples::message(), {{"agent_type_id", without(samples::agent(), {"slug"})}}),
                   "\"slug\""),
        failingRow("paper without a title", kMessage,
                   with(samples::message(), {{"articles", Json::array({without(samples::article(), {"title"})})}}),
                   "\"title\""),
        failingRow("text flag", kMessage, with(samples::message(), {{"is_note", "no"}}),
                   "\"is_note\"")),
    testName);

// Without readJson round the call, a sample that cannot be read throws out of the test, so this is
// for input that is meant to succeed.
Message readMessage(const Json& json)
{
    return MessageModel::fromJson(json);
}

// Checks the number type directly, because nlohmann treats 10 and 10.0 as equal and a comparison
// of values would let an integer pass. One real sits in the message itself, the other inside a
// paper.
TEST(MessageRecord, RealsAreWrittenAsRealsEvenWhenReadFromIntegers)
{
    Json sample = with(samples::message(), {{"research_points", 10}});
    sample["articles"][0]["points_required"] = 3;
    const Json written = MessageModel::toJson(readMessage(sample));
    EXPECT_TRUE(written["research_points"].is_number_float());
    EXPECT_TRUE(written["articles"][0]["points_required"].is_number_float());
}

// The grandparent here is the bare id 4100, which holds no message to read, so the pointer stays
// empty. A grandparent sent as a whole message is kept, as the chain test shows.
TEST(MessageRecord, ReadParentHasNoParentOfItsOwn)
{
    const Message message = readMessage(with(samples::message(), {{"parentMessage", parentWithOwnParent(4100)}}));
    ASSERT_TRUE(message.parentMessage);
    EXPECT_EQ(message.parentMessage->id, 4210);
    EXPECT_FALSE(message.parentMessage->parentMessage);
}

// A chain of answers, each carrying the one it answers.
Json answerChain(int length)
{
    // Built from the inside out: the innermost message gets null as its parent, and each turn
    // wraps the chain in a new message. answerChain(2) is a message whose parent has a null
    // parent; answerChain(0) is null itself.
    Json chain = nullptr;
    for (int i = 0; i < length; ++i) {
        Json message = samples::message();
        message["parentMessage"] = std::move(chain);
        chain = std::move(message);
    }
    return chain;
}

// The limit lies somewhere between the two lengths: 10 messages must read, 100 must fail with an
// ordinary error. Without a limit, the recursion would go as deep as the input says.
TEST(MessageRecord, ParentsNestedBeyondAnyRealReplyFailTheReadInsteadOfTheStack)
{
    const Result<Message> shallow = json::readJson([] { return MessageModel::fromJson(answerChain(10)); });
    ASSERT_TRUE(shallow.has_value()) << shallow.error().message.toStdString();
    EXPECT_TRUE(shallow->parentMessage->parentMessage);

    const Result<Message> deep = json::readJson([] { return MessageModel::fromJson(answerChain(100)); });
    ASSERT_FALSE(deep.has_value());
    EXPECT_EQ(deep.error().message, QStringLiteral("message is nested too deeply"));
}

// The whole written form is compared with the sample, so a written field that copyWith fails to
// carry over shows up here.
TEST(MessageRecord, CopyWithChangesOnlyTheState)
{
    const Message message = readMessage(samples::message());
    const Message failed = message.copyWith(QStringLiteral("failed"));
    EXPECT_EQ(failed.state, QStringLiteral("failed"));
    EXPECT_EQ(MessageModel::toJson(failed), with(samples::message(), {{"state", "failed"}}));
    EXPECT_EQ(message.state, QStringLiteral("done"));
}

// The copy turns missing authors, journal, publishedDate and fullTextUrl into empty texts, and
// does the same for the papers of the parent. The url is the exception and stays nullopt.
TEST(MessageRecord, ConvertingCopyGivesMissingPaperTextsAsEmptyTextDownToTheParent)
{
    Message message = readMessage(samples::message());
    // Only these two are cleared; publishedDate keeps its value, to show that texts already
    // present are not blanked.
    message.articles[0].authors.reset();
    message.articles[0].journal.reset();
    // The parent is held through a pointer to const, so it is copied, changed and put back in a
    // new shared pointer.
    Message parent = *message.parentMessage;
    parent.articles = {Article{.title = QStringLiteral("Sea walls"), .url = std::nullopt}};
    message.parentMessage = std::make_shared<const Message>(parent);

    const Message copy = MessageModel::fromMessage(message);

    // An empty optional never equals a QString, so these checks fail if the text is still missing.
    // Qt compares a null and an empty QString as equal, so either one passes.
    EXPECT_EQ(copy.articles[0].authors, QString());
    EXPECT_EQ(copy.articles[0].journal, QString());
    EXPECT_EQ(copy.articles[0].publishedDate, QStringLiteral("2024-06-12"));
    ASSERT_TRUE(copy.parentMessage);
    const Article& parentPaper = copy.parentMessage->articles.at(0);
    EXPECT_EQ(parentPaper.authors, QString());
    EXPECT_EQ(parentPaper.publishedDate, QString());
    EXPECT_EQ(parentPaper.fullTextUrl, QString());
    EXPECT_EQ(parentPaper.url, std::nullopt) << "the abstract address is copied unchanged";
    Json expected = samples::message();
    expected["articles"][0]["authors"] = "";
    expected["articles"][0]["journal"] = "";
    // The parent is left out on both sides, because its papers were replaced above and are checked
    // field by field.
    EXPECT_EQ(without(MessageModel::toJson(copy), {"parentMessage"}), without(expected, {"parentMessage"}));
}

// Equality goes by id, and the hash has to agree with it: three authors go into the set, two of
// them share an id, and two entries must remain.
TEST(MessageAuthorRecord, AuthorsWithTheSameIdAreTheSamePerson)
{
    const MessageAuthor amara = MessageAuthorModel::fromJson(samples::author());
    const MessageAuthor renamed = MessageAuthorModel::fromJson(with(samples::author(), {{"name", "A. Okafor"}}));
    const MessageAuthor ovik = MessageAuthorModel::fromJson(samples::assistantAuthor());
    EXPECT_EQ(amara, renamed);
    EXPECT_NE(amara, ovik);
    EXPECT_EQ(QSet<MessageAuthor>({amara, renamed, ovik}).size(), 2);
}

// Apart from the id -1 and the name "Unknown", the placeholder has the same values as an author
// read from an id alone.
TEST(MessageAuthorRecord, SkeletonIsTheUnknownPlaceholder)
{
    EXPECT_EQ(MessageAuthorModel::toJson(MessageAuthor::skeleton()),
              Json::parse(R"({"active": false, "email": null, "id": -1, "im_status": "", "isInternalUser": false,
                              "is_company": false, "name": "Unknown", "userId": null, "write_date": null})"));
}

TEST(AttachmentRecord, TextFormNeverShowsTheAccessToken)
{
    const Attachment attachment = AttachmentModel::fromJson(samples::attachment());
    QString text;
    // nospace() keeps QDebug from adding spaces of its own, so the text can be compared exactly.
    QDebug(&text).nospace() << attachment;
    EXPECT_EQ(text, QStringLiteral("AttachmentModel{id: 311, name: literature-review.pdf, mimetype: application/pdf, "
                                   "type: binary, isVoice: false, size: 482133, "
                                   "checksum: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b, accessToken: ***}"));

    const LogCapture log;
    // qDebug() sends its message when the temporary is destroyed at the end of this statement, so
    // the capture must already exist and can be searched right after.
    qDebug() << "attachment" << attachment;
    EXPECT_TRUE(log.contains(QStringLiteral("accessToken: ***")));
    // Looks for the first part of the token only, so a mask that leaves the beginning readable
    // fails too.
    EXPECT_FALSE(log.contains(QStringLiteral("c2f1e0d3")));
    EXPECT_EQ(attachment.accessToken.reveal(), QStringLiteral("c2f1e0d3-6b7a-4f7e-9d1c-0a5e8b7c6d5f"))
        << "the record itself keeps the token for the file address";
}

} // namespace
} // namespace velmora::test
