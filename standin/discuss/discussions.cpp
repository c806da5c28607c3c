/*
 * Keeps the channels, messages and attachments of the discussions, and shapes them into the
 * records clients read. Channels, partners and attachments live in the record store, while
 * messages have a table of their own, each as JSON text beside the few columns that queries need.
 * New messages go through postMany, which fills in the defaults and moves the channel's last
 * activity forward; changes go through writeMessage, and changeMessage also tells the members over
 * the bus. Reading goes the other way: page and its relatives fetch raw messages, and store
 * gathers them with the channels, members, partners and attachments they refer to.
 */
#include "discuss/discussions.h"

#include "bus/bus_hub.h"
#include "crypto/secrets.h"
#include "records/record_store.h"
#include "rpc_error.h"
#include "server_context.h"
#include "storage/sqlite_database.h"

#include <QCryptographicHash>
#include <QMimeDatabase>
#include <QUuid>

#include <algorithm>
#include <set>

namespace velmora::standin {

namespace {

// Serves both as the name of the model in the record store and as the "model" of the thread
// references sent to clients, so the two can't drift apart.
constexpr const char* kChannelModel = "discuss.channel";

Json threadOf(RecordId channelId)
{
    return Json{{"id", channelId}, {"model", kChannelModel}};
}

RecordId idOf(const Json& record)
{
    return member(record, "id").get<RecordId>();
}

// A field that may be empty, as the server writes it: the value, or false.
Json orFalse(const Json& value)
{
    return isEmptyValue(value) ? Json(false) : value;
}

// The digits of a date text: a key that changes whenever the record does.
std::string cacheKeyOf(const Json& record)
{
    const Json& stamp = member(record, "write_date");
    // Keeps only the digits, so "2024-06-12 09:30:00" becomes "20240612093000". A record whose
    // date is not a text gives an empty key.
    std::string digits;
    if (stamp.is_string()) {
        for (const char c : stamp.get_ref<const std::string&>()) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
    }
    return digits;
}

// The defaults of every message, so each answer holds every key the clients read.
Json messageDefaults()
{
    // postMany lays a message's own values over these, so a message posted without a state is
    // stored as "done". The merged result is what gets stored: a default changed here reaches only
    // messages posted afterwards, and older ones keep the value they were saved with.
    return Json{{"body", ""},
                {"message_type", "comment"},
                {"subtype_description", false},
                {"attachment_ids", Json::array()},
                {"parentMessage", false},
                {"pinned_at", false},
                {"reactions", Json::array()},
                {"is_discussion", true},
                {"is_note", false},
                {"needaction", false},
                {"linkPreviews", Json::array()},
                {"notifications", Json::array()},
                {"recipients", Json::array()},
                {"subject", false},
                {"email_from", false},
                {"scheduledDatetime", false},
                {"rating_id", false},
                {"research_points", nullptr},
                {"purchase_points", false},
                {"agent_type_id", false},
                {"sources", Json::array()},
                {"articles", Json::array()},
                {"follow_up_questions", Json::array()},
                {"report", false},
                {"state", "done"},
                {"job_uuid", false}};
}

} // namespace

Discussions::Discussions(ServerContext& context) : context_(context)
{
    // AUTOINCREMENT is needed for more than unique ids: it makes SQLite keep the sqlite_sequence
    // table that reserveMessageId advances, and it stops ids from being used again. The pinned
    // column repeats whether "pinned_at" in the data is set, so that pinned() can select without
    // parsing JSON. The index has the channel first and the id second, which suits paging within
    // one channel in either direction.
    context_.database.exec(
        "CREATE TABLE IF NOT EXISTS discuss_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "channel_id INTEGER NOT NULL, pinned INTEGER NOT NULL DEFAULT 0, data TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS discuss_messages_by_channel ON discuss_messages (channel_id, id);");
}

// --- Channels

std::vector<Json> Discussions::channelsOf(RecordId partnerId) const
{
    std::vector<Json> channels;
    for (Json& channel : context_.records.all(kChannelModel)) {
        if (isMember(channel, partnerId)) {
            channels.push_back(std::move(channel));
        }
    }
    return channels;
}

Json Discussions::memberChannel(const Caller& caller, RecordId channelId) const
{
    auto found = channel(channelId);
    // An unknown channel and one the caller doesn't belong to give the same error, so the answer
    // doesn't reveal which ids exist.
    if (!found || !isMember(*found, caller.partnerId)) {
        throw rpc_errors::accessDenied("you are not a member of this channel");
    }
    return std::move(*found);
}

std::optional<Json> Discussions::channel(RecordId channelId) const
{
    return context_.records.find(kChannelModel, channelId);
}

std::optional<Json> Discussions::channelByUuid(const std::string& uuid) const
{
    // Unlike memberChannel, this takes no caller and doesn't look at the members; whoever needs
    // that check has to make it on the result.
    for (Json& channel : context_.records.all(kChannelModel)) {
        if (member(channel, "uuid") == uuid) {
            return std::move(channel);
        }
    }
    return std::nullopt;
}

std::optional<Json> Discussions::botChannelOf(RecordId partnerId) const
{
    for (Json& channel : channelsOf(partnerId)) {
        // Comparing with true, instead of converting to bool, lets a value that is not a boolean
        // count as "no" where a conversion would throw. The first match is returned.
        if (member(channel, "is_bot") == true) {
            return std::move(channel);
        }
    }
    return std::nullopt;
}

std::optional<Json> Discussions::directChat(RecordId partnerId, RecordId otherPartnerId) const
{
    for (Json& channel : channelsOf(partnerId)) {
        // The member list keeps the order given when the channel was made, and the comparison
        // depends on order, so both orders are tried: for partners 7 and 9, a list stored as [9,
        // 7] is found by the second test. A chat with a third member matches neither.
        if (member(channel, "channel_type") == "chat" && member(channel, "is_bot") != true
            && membersOf(channel) == RecordIds{partnerId, otherPartnerId}) {
            return std::move(channel);
        }
        if (member(channel, "channel_type") == "chat" && member(channel, "is_bot") != true
            && membersOf(channel) == RecordIds{otherPartnerId, partnerId}) {
            return std::move(channel);
        }
    }
    return std::nullopt;
}

std::optional<Json> Discussions::subChannelOf(RecordId parentId, RecordId partnerId) const
{
    for (Json& channel : channelsOf(partnerId)) {
        // Only channels the partner belongs to are searched, so this finds the partner's own
        // sub-channel and not somebody else's under the same parent.
        if (member(channel, "parent_channel_id") == parentId) {
            return std::move(channel);
        }
    }
    return std::nullopt;
}

RecordId Discussions::createChannel(Json values, const RecordIds& partnerIds, RecordId creatorUid)
{
    // A uuid or a last activity given by the caller is kept, but the member list and the creator
    // are always replaced by the arguments. The creator is not added to the members: partnerIds
    // must already hold everyone who is to belong.
    if (!values.contains("uuid")) {
        values["uuid"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    }
    values["channel_partner_ids"] = partnerIds;
    values["create_uid"] = creatorUid;
    if (!values.contains("last_interest_dt")) {
        values["last_interest_dt"] = context_.records.now();
    }
    RecordId id = 0;
    // Membership is recorded twice: the list in the channel decides who may read and who is told,
    // and the member records supply the ids that memberRecord sends. The transaction keeps a
    // channel from being stored with only part of its member records. Code that changes the
    // members later has to change both.
    context_.records.transaction([&] {
        id = context_.records.create(kChannelModel, std::move(values));
        for (const RecordId partner : partnerIds) {
            context_.records.create("discuss.channel.member", {{"channel_id", id}, {"partner_id", partner}});
        }
    });
    return id;
}

RecordIds Discussions::membersOf(const Json& channel)
{
    RecordIds ids;
    const Json& members = member(channel, "channel_partner_ids");
    // A missing list, or one that is not an array, gives no members, and entries that are not
    // integers are skipped, so a malformed channel belongs to nobody instead of failing.
    if (members.is_array()) {
        for (const Json& id : members) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<RecordId>());
            }
        }
    }
    return ids;
}

bool Discussions::isMember(const Json& channel, RecordId partnerId)
{
    const RecordIds members = membersOf(channel);
    // Id 0 stands for no partner, so it is refused even if a list should contain it.
    return partnerId != 0 && std::find(members.begin(), members.end(), partnerId) != members.end();
}

RecordId Discussions::assistantPartner()
{
    if (assistantPartner_) {
        return *assistantPartner_;
    }
    // An existing record with the flag is looked for before a new one is made, so a database that
    // already has an assistant doesn't get a second. The id is then remembered for the life of
    // this object, and later calls don't search again.
    for (const Json& partner : context_.records.all("res.partner")) {
        if (member(partner, "is_assistant") == true) {
            assistantPartner_ = idOf(partner);
            return *assistantPartner_;
        }
    }
    assistantPartner_ = context_.records.create(
        "res.partner", {{"name", "Ovik"}, {"email", "ovik@velmora.test"}, {"is_assistant", true}});
    return *assistantPartner_;
}

// --- Messages

Json Discussions::post(RecordId channelId, RecordId authorId, Json values)
{
    const std::string now = context_.records.now();
    // All three stamps come from one reading of the clock, so a new message has equal creation and
    // write dates. Dates given in the values are kept, while the author is replaced by the
    // argument.
    for (const char* stamp : {"date", "create_date", "write_date"}) {
        if (!values.contains(stamp)) {
            values[stamp] = now;
        }
    }
    values["author"] = Json{{"id", authorId}, {"type", "partner"}};
    std::vector<Json> one;
    one.push_back(std::move(values));
    postMany(channelId, std::move(one));
    // The new message is read back as the one with the highest id in the channel, which also gives
    // it its id. This holds as long as nothing else is posted to the channel between the two
    // calls.
    return lastMessage(channelId).value_or(Json::object());
}

void Discussions::postMany(RecordId channelId, std::vector<Json> messages)
{
    const auto found = channel(channelId);
    // Checked before the transaction starts, so an unknown channel fails with nothing written,
    // even for an empty list of messages.
    if (!found) {
        throw rpc_errors::missingRecord("Record does not exist or has been deleted. (Records: discuss.channel)");
    }
    const Json recordName = member(*found, "name");
    // Either the whole batch is stored along with the new activity date, or none of it.
    context_.records.transaction([&] {
        std::string latest;
        for (Json& values : messages) {
            Json message = messageDefaults();
            for (auto& [key, value] : values.items()) {
                // The id belongs to the table's key and is not kept in the data; the readers add
                // it from the row.
                if (key != "id") {
                    message[key] = std::move(value);
                }
            }
            // Set after the values have been copied in, so they override whatever the values said
            // about the channel. The channel's name is copied too, so renaming the channel leaves
            // the messages already stored with the old one.
            message["model"] = kChannelModel;
            message["res_id"] = channelId;
            message["thread"] = threadOf(channelId);
            message["record_name"] = recordName;
            message["default_subject"] = recordName;
            // Dates are compared as texts, which orders them correctly only while they share one
            // format running from year to second. A message without a date text counts as empty
            // and never wins.
            latest = std::max(latest, member(message, "date").is_string() ? member(message, "date").get<std::string>()
                                                                          : std::string());
            context_.database.run("INSERT INTO discuss_messages (channel_id, pinned, data) VALUES (?1, ?2, ?3)",
                                  channelId, !isEmptyValue(member(message, "pinned_at")), message.dump());
        }
        const Json& interest = member(*found, "last_interest_dt");
        // The activity date only moves forward. If the channel stands at "2024-06-12 10:00:00",
        // importing messages from 2023 leaves it alone, while one message dated a minute later
        // moves it. A batch without any dates changes nothing.
        if (!latest.empty() && (!interest.is_string() || latest > interest.get<std::string>())) {
            context_.records.write(kChannelModel, {channelId}, {{"last_interest_dt", latest}});
        }
    });
}

std::optional<Json> Discussions::message(RecordId messageId) const
{
    auto row = context_.database.query("SELECT data FROM discuss_messages WHERE id = ?1", messageId);
    if (!row.step()) {
        return std::nullopt;
    }
    Json message = Json::parse(row.text(0));
    message["id"] = messageId;
    return message;
}

Json Discussions::writeMessage(RecordId messageId, const Json& values)
{
    // The whole message is read, changed and written back, so keys not named in the values stay as
    // they are. Nobody is told of the change here; changeMessage does that.
    auto found = message(messageId);
    if (!found) {
        throw rpc_errors::missingRecord("Record does not exist or has been deleted. (Records: mail.message)");
    }
    for (const auto& [key, value] : values.items()) {
        if (key != "id") {
            (*found)[key] = value;
        }
    }
    (*found)["write_date"] = context_.records.now();
    // The copy to be stored loses its id, as in postMany, while the returned message keeps it.
    Json data = *found;
    data.erase("id");
    // The pinned column is written together with the data it is derived from; otherwise pinned()
    // would list messages by an outdated state.
    context_.database.run("UPDATE discuss_messages SET data = ?1, pinned = ?2 WHERE id = ?3", data.dump(),
                          !isEmptyValue(member(data, "pinned_at")), messageId);
    return *found;
}

Json Discussions::changeMessage(RecordId messageId, const Json& values)
{
    const Json written = writeMessage(messageId, values);
    Json change{{"id", messageId}};
    for (const auto& [key, value] : values.items()) {
        change[key] = value;
    }
    // Only the changed keys are sent, with the id to find the message by. The write date comes
    // from the stored message, because writeMessage replaces any date given in the values.
    change["write_date"] = member(written, "write_date");
    // If the channel no longer exists, the change stays written and only the notice is left out.
    if (const auto thread = channel(member(written, "res_id").get<RecordId>())) {
        tellMembers(*thread, "mail.record/insert", {{"mail.message", Json::array({change})}});
    }
    return written;
}

std::vector<Json> Discussions::messagesWhere(const std::string& condition, RecordId channelId, RecordId bound,
                                             int limit, bool ascending) const
{
    // The condition becomes part of the SQL text, so it must be a fixed piece of code, as with the
    // callers here, and never hold text from a request. Values go through the parameters, with the
    // bound as ?2.
    const std::string sql = "SELECT id, data FROM discuss_messages WHERE channel_id = ?1 AND " + condition
        + (ascending ? " ORDER BY id ASC" : " ORDER BY id DESC") + " LIMIT ?3";
    auto rows = context_.database.query(sql, channelId, bound, limit);
    std::vector<Json> messages;
    while (rows.step()) {
        Json message = Json::parse(rows.text(1));
        message["id"] = rows.integer(0);
        messages.push_back(std::move(message));
    }
    return messages;
}

std::vector<Json> Discussions::page(RecordId channelId, const PageQuery& query) const
{
    // A limit of 0 or less becomes 1 and one of 5000 becomes 200; SQLite would read a negative
    // LIMIT as no limit at all. If a query sets several bounds, before wins over after, and after
    // over around. Each branch returns the newest message first.
    const int limit = std::clamp(query.limit, 1, 200);
    if (query.before) {
        return messagesWhere("id < ?2", channelId, *query.before, limit, false);
    }
    if (query.after) {
        // Read upwards so that the limit keeps the messages nearest the bound, then turned round.
        // With ids 1 to 10, after 4 and limit 3, this reads 5, 6, 7 and returns 7, 6, 5; reading
        // downwards would give 10, 9, 8 and skip the ones between.
        auto newer = messagesWhere("id > ?2", channelId, *query.after, limit, true);
        std::reverse(newer.begin(), newer.end());
        return newer;
    }
    if (query.around) {
        // The message itself and the older half, then the newer half on top.
        auto older = messagesWhere("id <= ?2", channelId, *query.around, (limit + 1) / 2, false);
        // For an odd limit the older half gets the extra place: limit 5 around 10 reads 10, 9, 8
        // and then 11, 12, and returns 12, 11, 10, 9, 8. A half that comes up short is not filled
        // from the other.
        auto newer = messagesWhere("id > ?2", channelId, *query.around, limit / 2, true);
        std::reverse(newer.begin(), newer.end());
        newer.insert(newer.end(), std::make_move_iterator(older.begin()), std::make_move_iterator(older.end()));
        return newer;
    }
    return messagesWhere("id > ?2", channelId, 0, limit, false);
}

std::vector<Json> Discussions::pinned(RecordId channelId) const
{
    auto rows = context_.database.query(
        "SELECT id, data FROM discuss_messages WHERE channel_id = ?1 AND pinned = 1 ORDER BY id DESC", channelId);
    std::vector<Json> messages;
    while (rows.step()) {
        Json message = Json::parse(rows.text(1));
        message["id"] = rows.integer(0);
        messages.push_back(std::move(message));
    }
    return messages;
}

std::optional<Json> Discussions::lastMessage(RecordId channelId) const
{
    auto latest = messagesWhere("id > ?2", channelId, 0, 1, false);
    if (latest.empty()) {
        return std::nullopt;
    }
    return std::move(latest.front());
}

int Discussions::messageCount(RecordId channelId) const
{
    auto row = context_.database.query("SELECT COUNT(*) FROM discuss_messages WHERE channel_id = ?1", channelId);
    // COUNT gives one row even for a channel without messages, so the result of the step needs no
    // check.
    row.step();
    return int(row.integer(0));
}

RecordId Discussions::reserveMessageId()
{
    // SQLite keeps the last id of the table in sqlite_sequence; its row is made by the first insert.
    return context_.database.transaction([&] {
        // Before the first message the table has no row in sqlite_sequence, and the update below
        // would change nothing. The condition keeps a second row from being added.
        context_.database.run("INSERT INTO sqlite_sequence (name, seq) SELECT 'discuss_messages', 0 "
                              "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'discuss_messages')");
        // Advancing the counter takes the id out of use: at 41 this returns 42, and the next
        // message stored gets 43. No row is inserted, so a reserved id leaves a gap. The
        // transaction keeps two reservations from reading the same number.
        context_.database.run("UPDATE sqlite_sequence SET seq = seq + 1 WHERE name = 'discuss_messages'");
        auto row = context_.database.query("SELECT seq FROM sqlite_sequence WHERE name = 'discuss_messages'");
        row.step();
        return RecordId(row.integer(0));
    });
}

// --- Attachments

Json Discussions::upload(RecordId channelId, RecordId partnerId, const std::string& fileName, const QByteArray& bytes)
{
    const QString name = QString::fromStdString(fileName);
    const QMimeDatabase mimes;
    const QMimeType byName = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The extension decides when Qt knows it, whatever the bytes are; the default type means it
    // doesn't, and only then is the content examined. So "notes.pdf" is a PDF by name, while a
    // file called "notes" is judged by its first bytes.
    const QMimeType type = byName.isDefault() ? mimes.mimeTypeForData(bytes) : byName;
    const RecordId id = context_.records.create(
        "ir.attachment",
        {{"name", fileName},
         {"mimetype", type.name().toStdString()},
         {"file_size", bytes.size()},
         {"res_model", kChannelModel},
         {"res_id", channelId},
         {"datas", bytes.toBase64().toStdString()},
         {"checksum", QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString()},
         {"access_token", randomToken()},
         {"uploaded_by", partnerId},
         {"message_id", false}});
    return *context_.records.find("ir.attachment", id);
}

// --- Answers

std::string Discussions::imStatusOf(RecordId partnerId) const
{
    return context_.bus.connectionCount(partnerId) > 0 ? "online" : "offline";
}

Json Discussions::partnerRecord(RecordId partnerId, RecordId viewerPartnerId) const
{
    const auto partner = context_.records.find("res.partner", partnerId);
    if (!partner) {
        // A partner that no longer exists still gets a record, marked inactive, so that a message
        // or member list naming it has something to refer to.
        return Json{{"id", partnerId}, {"name", false}, {"active", false}, {"im_status", "im_partner"}};
    }
    const bool assistant = member(*partner, "is_assistant") == true;
    Json userId = false;
    for (const Json& user : context_.records.all("res.users")) {
        if (member(user, "partner_id") == partnerId) {
            userId = member(user, "id");
            break;
        }
    }
    // The record depends on who is looking: the email is given only to the partner it belongs to,
    // and others get false. The assistant is shown as "bot" whatever its connections, so it never
    // appears offline.
    return Json{{"id", partnerId},
                {"name", orFalse(member(*partner, "name"))},
                {"email", partnerId == viewerPartnerId ? orFalse(member(*partner, "email")) : Json(false)},
                {"active", true},
                {"im_status", assistant ? std::string("bot") : imStatusOf(partnerId)},
                {"isInternalUser", assistant},
                {"is_company", false},
                {"userId", userId},
                {"write_date", member(*partner, "write_date")}};
}

Json Discussions::memberRecord(const Json& channel, RecordId partnerId, bool typing) const
{
    // Stays 0 when the channel's list names a partner that has no member record.
    RecordId memberId = 0;
    for (const Json& membership : context_.records.all("discuss.channel.member")) {
        if (member(membership, "channel_id") == idOf(channel) && member(membership, "partner_id") == partnerId) {
            memberId = idOf(membership);
            break;
        }
    }
    return Json{{"id", memberId},
                {"isTyping", typing},
                {"thread", threadOf(idOf(channel))},
                {"persona", {{"id", partnerId}, {"type", "partner"}}}};
}

Json Discussions::channelRecord(const Caller& caller, const Json& channel) const
{
    const RecordIds members = membersOf(channel);
    const std::string type = member(channel, "channel_type").is_string() ? member(channel, "channel_type").get<std::string>()
                                                                          : std::string("channel");
    Json name = orFalse(member(channel, "name"));
    // A direct chat is named after the other person, as each of the two sees it.
    if (type == "chat" && member(channel, "is_bot") != true) {
        for (const RecordId partner : members) {
            if (partner != caller.partnerId) {
                // If the other partner's record is gone, the channel's stored name is kept.
                if (const auto other = context_.records.find("res.partner", partner)) {
                    name = orFalse(member(*other, "name"));
                }
            }
        }
    }
    const Json& parent = member(channel, "parent_channel_id");
    Json subChannelUuid = false;
    if (member(channel, "is_support") == true) {
        // On a support channel, each caller is pointed to the sub-channel of their own below it;
        // the value stays false until they have one.
        if (const auto own = subChannelOf(idOf(channel), caller.partnerId)) {
            subChannelUuid = member(*own, "uuid");
        }
    }
    // Only the name and "user_subchannel_uuid" depend on the caller. Many keys have a fixed value,
    // so that clients find each key they expect.
    return Json{{"id", idOf(channel)},
                {"uuid", member(channel, "uuid")},
                {"allow_public_upload", false},
                {"anonymous_country", false},
                {"anonymous_name", false},
                {"authorizedGroupFullName", false},
                {"avatarCacheKey", cacheKeyOf(channel)},
                {"channel_type", type},
                {"create_uid", member(channel, "create_uid").is_number_integer() ? member(channel, "create_uid") : Json(1)},
                {"custom_channel_name", false},
                {"custom_notifications", false},
                {"defaultDisplayMode", false},
                {"description", orFalse(member(channel, "description"))},
                {"fetchChannelInfoState", "fetched"},
                {"from_message_id", false},
                {"group_based_subscription", false},
                {"is_editable", type == "channel"},
                {"is_pinned", true},
                {"last_interest_dt", member(channel, "last_interest_dt")},
                {"memberCount", int(members.size())},
                {"message_needaction_counter", 0},
                {"message_needaction_counter_bus_id", 0},
                {"mute_until_dt", false},
                {"name", name},
                {"parent_channel_id", parent.is_number_integer() ? threadOf(parent.get<RecordId>()) : Json(false)},
                {"is_locked", member(channel, "is_locked") == true},
                {"is_bot", member(channel, "is_bot") == true},
                {"support_type", orFalse(member(channel, "support_type"))},
                {"is_support", member(channel, "is_support") == true},
                {"user_subchannel_uuid", subChannelUuid},
                {"create_date", member(channel, "create_date")},
                {"write_date", member(channel, "write_date")}};
}

Json Discussions::attachmentRecord(const Json& attachment) const
{
    // The file's content, kept as base64 in "datas", is left out on purpose: clients get the
    // description and the access token, and the record stays small.
    return Json{{"id", idOf(attachment)},
                {"name", member(attachment, "name")},
                {"mimetype", member(attachment, "mimetype")},
                {"type", "binary"},
                {"isVoice", false},
                {"size", member(attachment, "file_size")},
                {"checksum", member(attachment, "checksum")},
                {"access_token", member(attachment, "access_token")},
                {"res_model", kChannelModel},
                {"res_id", member(attachment, "res_id")},
                {"thread", threadOf(member(attachment, "res_id").get<RecordId>())},
                {"create_date", member(attachment, "create_date")},
                {"write_date", member(attachment, "write_date")}};
}

Json Discussions::store(const Caller& caller, const std::vector<Json>& channels, const std::vector<Json>& messages) const
{
    Json answer{{"discuss.channel", Json::array()},
                {"discuss.channel.member", Json::array()},
                {"mail.message", Json::array()},
                {"res.partner", Json::array()},
                {"ir.attachment", Json::array()}};
    std::set<RecordId> channelIds;
    std::vector<RecordId> partnerIds;
    // Partners are collected from members and message authors alike and written once at the end.
    // The list keeps the order in which they were first met.
    const auto addPartner = [&](RecordId partner) {
        if (std::find(partnerIds.begin(), partnerIds.end(), partner) == partnerIds.end()) {
            partnerIds.push_back(partner);
        }
    };
    const auto addChannel = [&](const Json& channel) {
        // The insertion reports whether the id was new, so a channel that is both asked for and
        // the parent of another appears once.
        if (!channelIds.insert(idOf(channel)).second) {
            return;
        }
        answer["discuss.channel"].push_back(channelRecord(caller, channel));
        for (const RecordId partner : membersOf(channel)) {
            answer["discuss.channel.member"].push_back(memberRecord(channel, partner, false));
            addPartner(partner);
        }
    };
    for (const Json& channel : channels) {
        addChannel(channel);
        // A sub-channel carries its parent's name: the parent comes along when the caller may read it.
        const Json& parentId = member(channel, "parent_channel_id");
        if (parentId.is_number_integer()) {
            // One level only: the parent's own parent is not followed. A caller who isn't a member
            // of the parent gets the sub-channel without it.
            if (const auto parent = this->channel(parentId.get<RecordId>()); parent && isMember(*parent, caller.partnerId)) {
                addChannel(*parent);
            }
        }
    }

    // The messages, then the ones they answer (always of the same channel) that are not there yet.
    std::set<RecordId> messageIds;
    std::vector<Json> listed;
    for (const Json& message : messages) {
        if (messageIds.insert(idOf(message)).second) {
            listed.push_back(message);
        }
    }
    // The count is taken before parents are appended, so the loop covers only the messages asked
    // for. Without it, each parent would bring its own parent, and a long chain of replies would
    // be loaded whole.
    const std::size_t own = listed.size();
    for (std::size_t i = 0; i < own; ++i) {
        const Json& parentId = member(listed[i], "parentMessage");
        if (parentId.is_number_integer() && !messageIds.contains(parentId.get<RecordId>())) {
            // A parent from another channel is left out, since the caller's right to read was
            // established for this one at most.
            if (auto parent = message(parentId.get<RecordId>()); parent && member(*parent, "res_id") == member(listed[i], "res_id")) {
                messageIds.insert(parentId.get<RecordId>());
                listed.push_back(std::move(*parent));
            }
        }
    }
    std::set<RecordId> attachmentIds;
    for (const Json& message : listed) {
        // Picture paths are made into full addresses only on the way out, so the stored message
        // doesn't depend on the address the server is reached at.
        answer["mail.message"].push_back(withFullAddresses(message));
        // Each message needs an author with a numeric id. post sets one, but whoever calls
        // postMany directly has to include it in the values.
        addPartner(member(member(message, "author"), "id").get<RecordId>());
        for (const Json& id : member(message, "attachment_ids")) {
            // An attachment named by several messages is sent once, and one whose record is gone
            // is skipped without failing the whole answer.
            if (id.is_number_integer() && attachmentIds.insert(id.get<RecordId>()).second) {
                if (const auto attachment = context_.records.find("ir.attachment", id.get<RecordId>())) {
                    answer["ir.attachment"].push_back(attachmentRecord(*attachment));
                }
            }
        }
    }
    for (const RecordId partner : partnerIds) {
        answer["res.partner"].push_back(partnerRecord(partner, caller.partnerId));
    }
    return answer;
}

std::string Discussions::publicUrl(const std::string& path) const
{
    QUrl url = publicBase_;
    // Works on a copy of the base address and replaces its path entirely, so a path in the base is
    // not kept in front of the new one.
    url.setPath(QString::fromStdString(path));
    return url.toString().toStdString();
}

Json Discussions::withFullAddresses(Json message) const
{
    for (const char* list : {"sources", "articles"}) {
        // The key is looked up first because indexing a JSON object that can be changed would add
        // a missing key with null to the message.
        Json* entries = message.contains(list) ? &message[list] : nullptr;
        if (!entries || !entries->is_array()) {
            continue;
        }
        for (Json& entry : *entries) {
            if (!entry.is_object() || !entry.contains("image_urls") || !entry["image_urls"].is_array()) {
                continue;
            }
            for (Json& address : entry["image_urls"]) {
                // Only paths starting with "/" are completed; addresses that are already full are
                // left as they are, so applying this twice changes nothing more.
                if (address.is_string() && address.get_ref<const std::string&>().starts_with('/')) {
                    address = publicUrl(address.get<std::string>());
                }
            }
        }
    }
    return message;
}

// --- Bus

void Discussions::tellMembers(const Json& channel, const std::string& type, const Json& payload)
{
    // The same payload goes to each member, including the one who caused it, so it must not hold
    // anything worked out for a single viewer, such as the name channelRecord gives a direct chat.
    for (const RecordId partner : membersOf(channel)) {
        context_.bus.sendToPartner(partner, type, payload);
    }
}

} // namespace velmora::standin
