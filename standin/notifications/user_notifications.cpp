/*
 * Keeps people's notifications as JSON rows in one SQLite table and turns them into message-shaped
 * answers. A new one goes through notify(): the event is looked up, a message id is reserved with
 * Discussions, the row is inserted, then store() builds the payload that is pushed on the bus.
 * Reading goes through page(), which takes the owner's rows by id from rows() and filters them in
 * memory with the search domain; store() then shapes such rows for a reader's language. The id
 * lives in its own column, not in the JSON, so it has to be put back before a row is shaped.
 * followRecordEvents() feeds notify() from record changes.
 */
#include "notifications/user_notifications.h"

#include "bus/bus_hub.h"
#include "records/domain.h"
#include "records/field_reader.h"
#include "records/record_store.h"
#include "records/schema/model_schema.h"
#include "records/translated_text.h"
#include "server_context.h"
#include "storage/sqlite_database.h"

#include <algorithm>

namespace velmora::standin {

namespace {

constexpr const char* kType = "user_notification";
constexpr const char* kOwnerModel = "res.partner";

// What a search domain may name: the notification as a "mail.message" record.
const ModelSchema& searchSchema()
{
    // Built once, on first use, as a copy of the standard schema with one more model. page() gives
    // it to its reader, so a domain is parsed against the fields named here; a new searchable
    // field needs an entry here and a value in searchRecordOf().
    static const ModelSchema schema = [] {
        using namespace fields;
        ModelSchema extended = ModelSchema::standard();
        extended.add({"mail.message", "id desc", "subject",
                      {{"message_type", selection()},
                       {"subject", translated()},
                       {"body", html(true)},
                       {"author_id", many2one(kOwnerModel)},
                       {"partner_ids", many2many(kOwnerModel)},
                       {"model", text()},
                       {"res_id", integer()},
                       {"date", datetime()}}});
        return extended;
    }();
    return schema;
}

// The stored notification as a "mail.message" record, for the domain to read.
Json searchRecordOf(const Json& stored, RecordId owner)
{
    // The owner is not in the stored JSON, so it is passed in and fills both "partner_ids" and
    // "res_id". Subject and body stay in their stored form, translations included.
    return Json{{"id", member(stored, "id")},
                {"message_type", kType},
                {"subject", member(stored, "subject")},
                {"body", member(stored, "body")},
                {"author_id", member(stored, "author_id")},
                {"partner_ids", Json::array({owner})},
                {"model", kOwnerModel},
                {"res_id", owner},
                {"date", member(stored, "date")},
                {"create_date", member(stored, "create_date")},
                {"write_date", member(stored, "write_date")}};
}

// A value that is not a text gives an empty one, so a record without a name still yields a whole
// sentence.
std::string textOf(const Json& record, const char* key)
{
    const Json& value = member(record, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A stored notification as the answers show it, in the reader's language.
Json messageIn(const FieldReader& reader, const Json& stored)
{
    // The author must be a number here: both notify() and seed() write it. The "id" read below is
    // there because rows() and notify() add it to the stored JSON first.
    const RecordId author = member(stored, "author_id").get<RecordId>();
    return Json{{"id", member(stored, "id")},
                {"subject", reader.translate(member(stored, "subject"))},
                {"body", reader.translate(member(stored, "body"))},
                {"message_type", kType},
                {"subtype_description", false},
                {"author", {{"id", author}, {"type", "partner"}}},
                {"attachment_ids", Json::array()},
                {"parentMessage", false},
                {"pinned_at", false},
                {"reactions", Json::array()},
                {"is_discussion", false},
                {"is_note", false},
                {"needaction", true},
                {"linkPreviews", Json::array()},
                {"notifications", Json::array()},
                {"recipients", Json::array()},
                {"email_from", false},
                {"scheduledDatetime", false},
                {"rating_id", false},
                {"model", kOwnerModel},
                {"record_name", false},
                {"default_subject", false},
                {"state", "done"},
                {"date", member(stored, "date")},
                {"create_date", member(stored, "create_date")},
                {"write_date", member(stored, "write_date")}};
}

} // namespace

UserNotifications::UserNotifications(ServerContext& context, Discussions& discussions)
    : context_(context), discussions_(discussions)
{
    // The statements do nothing on a data folder that has them already. The first index serves the
    // reads by owner in id order. The second lets an event name be stored once in the whole table,
    // whoever the owner is, and leaves out rows without an event, such as those of seed(), so
    // there may be many of these.
    context_.database.exec(
        "CREATE TABLE IF NOT EXISTS user_notifications (id INTEGER PRIMARY KEY, partner_id INTEGER NOT NULL, "
        "event TEXT, data TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS user_notifications_by_partner ON user_notifications (partner_id, id);"
        "CREATE UNIQUE INDEX IF NOT EXISTS user_notifications_by_event ON user_notifications (event) "
        "WHERE event IS NOT NULL;");
}

// Finds the partner that notifications come from by its "is_notifier" mark, not by its name or
// address, and creates it when no partner has the mark. The id is then kept in sender_, so later
// calls skip the walk through the partners.
RecordId UserNotifications::sender()
{
    if (sender_) {
        return *sender_;
    }
    for (const Json& partner : context_.records.all(kOwnerModel)) {
        if (member(partner, "is_notifier") == true) {
            sender_ = member(partner, "id").get<RecordId>();
            return *sender_;
        }
    }
    sender_ = context_.records.create(kOwnerModel,
                                      {{"name", "Velmora"}, {"email", "notifications@velmora.test"}, {"is_notifier", true}});
    return *sender_;
}

// The steps depend on their order: the event check comes before an id is reserved, so a repeated
// event uses up no message number, and the push comes after the insert. The value returned is the
// message as it was pushed, in the owner's language.
std::optional<Json> UserNotifications::notify(RecordId partnerId, const Json& subject, const Json& body,
                                              const std::optional<std::string>& event)
{
    if (event) {
        // The lookup names no partner: once "sale.order/12/create" has been told to one person, it
        // is not told to another either.
        auto told = context_.database.query("SELECT 1 FROM user_notifications WHERE event = ?1", *event);
        if (told.step()) {
            return std::nullopt;
        }
    }
    const std::string now = context_.records.now();
    const RecordId id = discussions_.reserveMessageId();
    // One reading of the clock fills the three dates, so they are equal on a new notification.
    const Json stored{{"subject", subject}, {"body", body},        {"author_id", sender()},
                      {"date", now},        {"create_date", now}, {"write_date", now}};
    context_.database.run("INSERT INTO user_notifications (id, partner_id, event, data) VALUES (?1, ?2, ?3, ?4)", id,
                          partnerId, event, stored.dump());
    // The row keeps its id in the column alone, so store() gets a copy with the id added.
    Json withId = stored;
    withId["id"] = id;
    // No caller is at hand here, so the language is looked up from the owner's user.
    const Json payload = store(languageOf(partnerId), partnerId, {withId});
    context_.bus.sendToPartner(partnerId, kType, payload);
    // store() was given one message, so the list has exactly one entry.
    return payload["mail.message"][0];
}

// Ids are reserved in the order of the list, and pages are sorted by id, not by date. The list
// must therefore run from oldest to newest for a page to show the newest first.
void UserNotifications::seed(RecordId partnerId, const std::vector<Seeded>& notifications)
{
    // Looked up before the transaction starts, as this may create the sender's partner record.
    const RecordId author = sender();
    // One transaction for the whole list, so the rows are committed together and not one by one.
    context_.database.transaction([&] {
        for (const Seeded& seeded : notifications) {
            const Json stored{{"subject", seeded.subject}, {"body", seeded.body},        {"author_id", author},
                              {"date", seeded.date},       {"create_date", seeded.date}, {"write_date", seeded.date}};
            context_.database.run("INSERT INTO user_notifications (id, partner_id, data) VALUES (?1, ?2, ?3)",
                                  discussions_.reserveMessageId(), partnerId, stored.dump());
        }
    });
}

int UserNotifications::countOf(RecordId partnerId) const
{
    auto row = context_.database.query("SELECT COUNT(*) FROM user_notifications WHERE partner_id = ?1", partnerId);
    // A COUNT without grouping gives one row even when nothing matches, so the step needs no
    // check.
    row.step();
    return int(row.integer(0));
}

// The condition is joined into the SQL as it stands, so it must be fixed text from the code, with
// its value left to ?2 through `bound`. For example "id < ?2" with bound 40 reads the owner's rows
// below id 40. A negative limit means no limit in SQLite.
std::vector<Json> UserNotifications::rows(const std::string& condition, RecordId partnerId, RecordId bound, int limit,
                                          bool ascending) const
{
    const std::string sql = "SELECT id, data FROM user_notifications WHERE partner_id = ?1 AND " + condition
        + (ascending ? " ORDER BY id ASC" : " ORDER BY id DESC") + " LIMIT ?3";
    auto found = context_.database.query(sql, partnerId, bound, limit);
    std::vector<Json> messages;
    while (found.step()) {
        Json message = Json::parse(found.text(1));
        message["id"] = found.integer(0);
        messages.push_back(std::move(message));
    }
    return messages;
}

// The domain is checked in memory, after the rows are read, so the page size has to be counted on
// matching rows. The answer holds rows in stored form, with their ids; store() shapes them.
std::vector<Json> UserNotifications::page(const Caller& caller, const Json& domain, const Discussions::PageQuery& query)
{
    FieldReader reader(context_.records, caller.lang, searchSchema());
    // Conditions on people read only the caller and the notifications' sender.
    const RecordId author = sender();
    // Records of other models, and other partners, stay hidden from the conditions, so a domain
    // cannot be used to find out about them.
    reader.setVisibility([&caller, author](const ModelDef& model, const Json& record) {
        const Json& id = member(record, "id");
        return model.name == kOwnerModel && (id == caller.partnerId || id == author);
    });
    const ModelDef& model = reader.model("mail.message");
    // No domain at all lets every row of the owner through.
    const Domain filter = domain.is_null() ? Domain::any() : Domain::parse(domain, reader, model);
    // Reads the rows on one side of the bound without a limit and keeps the first `count` that
    // match. With a count of 2, rows 9, 8, 7, 6 and only 8 failing the domain, it gives 9 and 7; a
    // limit of 2 in the SQL would have given 9 alone.
    const auto matching = [&](const std::string& condition, RecordId bound, int count, bool ascending) {
        std::vector<Json> kept;
        for (Json& stored : rows(condition, caller.partnerId, bound, -1, ascending)) {
            // Tested before the row is kept, so a count of 0 gives an empty list.
            if (int(kept.size()) == count) {
                break;
            }
            if (filter.matches(reader, model, searchRecordOf(stored, caller.partnerId))) {
                kept.push_back(std::move(stored));
            }
        }
        return kept;
    };
    // A limit of 0 becomes 1, and 5000 becomes 200. Of the bounds below, the first one set wins:
    // before, then after, then around.
    const int limit = std::clamp(query.limit, 1, 200);
    if (query.before) {
        return matching("id < ?2", *query.before, limit, false);
    }
    if (query.after) {
        // Read upwards to get the rows next to the bound, then turned round. With ids 1 to 10,
        // after 4 and limit 3, this reads 5, 6, 7 and answers 7, 6, 5; reading downwards would
        // give 10, 9, 8 and leave a gap.
        auto newer = matching("id > ?2", *query.after, limit, true);
        std::reverse(newer.begin(), newer.end());
        return newer;
    }
    if (query.around) {
        // The row at the bound counts with the older half, which gets the odd one. With ids 1 to
        // 10, around 6 and limit 5, older is 6, 5, 4 and newer is 7, 8, so the answer is 8, 7, 6,
        // 5, 4. A side with too few rows is not filled up from the other.
        auto older = matching("id <= ?2", *query.around, (limit + 1) / 2, false);
        auto newer = matching("id > ?2", *query.around, limit / 2, true);
        std::reverse(newer.begin(), newer.end());
        newer.insert(newer.end(), std::make_move_iterator(older.begin()), std::make_move_iterator(older.end()));
        return newer;
    }
    // The query needs a bound, and 0 lies below the ids in use, so this is the newest page.
    return matching("id > ?2", 0, limit, false);
}

// Expects messages that carry their id. Authors are collected on the way and added once each, in
// order of first appearance, so a page from one sender holds one partner record. The attachment
// list stays empty.
Json UserNotifications::store(const std::string& lang, RecordId viewerPartnerId, const std::vector<Json>& messages) const
{
    const FieldReader reader(context_.records, lang);
    Json answer{{"mail.message", Json::array()}, {"res.partner", Json::array()}, {"ir.attachment", Json::array()}};
    std::vector<RecordId> authors;
    for (const Json& stored : messages) {
        Json message = messageIn(reader, stored);
        // The thread of a notification is its owner.
        message["res_id"] = viewerPartnerId;
        message["thread"] = Json{{"id", viewerPartnerId}, {"model", kOwnerModel}};
        // Read before the message is moved into the answer on the last line of the loop.
        const RecordId author = member(message, "author")["id"].get<RecordId>();
        if (std::find(authors.begin(), authors.end(), author) == authors.end()) {
            authors.push_back(author);
        }
        answer["mail.message"].push_back(std::move(message));
    }
    for (const RecordId author : authors) {
        answer["res.partner"].push_back(discussions_.partnerRecord(author, viewerPartnerId));
    }
    return answer;
}

// Takes the first user linked to the partner. A partner without a user, or a user without a
// language, gets "en_US".
std::string UserNotifications::languageOf(RecordId partnerId) const
{
    for (const Json& user : context_.records.all("res.users")) {
        if (member(user, "partner_id") == partnerId) {
            return member(user, "lang").is_string() ? member(user, "lang").get<std::string>() : std::string("en_US");
        }
    }
    return "en_US";
}

// The handler keeps a pointer to this object, which must therefore live as long as the record
// store can report changes. The event names built from the record ids are what makes a repeated
// change harmless.
void UserNotifications::followRecordEvents()
{
    context_.records.onChange([this](const RecordChange& change) {
        for (const Json& record : change.records) {
            const std::string id = std::to_string(member(record, "id").get<RecordId>());
            const Json& owner = member(record, "partner_id");
            // Orders count on creation alone, and one without a customer is passed over.
            if (change.model == "sale.order" && change.operation == RecordOperation::Create && owner.is_number_integer()) {
                const std::string name = textOf(record, "name");
                notify(owner.get<RecordId>(), translatedText("Order " + name + " received", "Commande " + name + " reçue"),
                       translatedText("<p>We received your order " + name + ". We will keep you posted as it moves on.</p>",
                                      "<p>Nous avons bien reçu votre commande " + name
                                          + ". Nous vous tiendrons au courant de son avancement.</p>"),
                       "sale.order/" + id + "/create");
            } else if (change.model == "payment.transaction" && change.operation != RecordOperation::Unlink
                       && member(record, "state") == "done" && owner.is_number_integer()) {
                // Both a payment created as done and one written to done get here. A later write
                // to the same payment gets here too, but its event name is known by then, so
                // notify() makes nothing.
                const std::string reference = textOf(record, "reference");
                notify(owner.get<RecordId>(), translatedText("Payment received", "Paiement reçu"),
                       translatedText("<p>Your payment " + reference + " went through. Thank you!</p>",
                                      "<p>Votre paiement " + reference + " a bien été effectué. Merci !</p>"),
                       "payment.transaction/" + id + "/done");
            } else if (change.model == "ir.attachment" && change.operation == RecordOperation::Write
                       && member(record, "res_model") == "sale.order" && member(record, "processed") == true) {
                // The attachment is not asked for its owner: the person to tell is the customer of
                // the order it hangs on.
                const Json& orderId = member(record, "res_id");
                const auto order = orderId.is_number_integer() ? context_.records.find("sale.order", orderId.get<RecordId>())
                                                               : std::nullopt;
                // With the order gone or without a customer there is nobody to tell; the other
                // records of the change still get their turn.
                if (!order || !member(*order, "partner_id").is_number_integer()) {
                    continue;
                }
                const std::string name = textOf(record, "name");
                const std::string orderName = textOf(*order, "name");
                notify(member(*order, "partner_id").get<RecordId>(), translatedText("Document processed", "Document traité"),
                       translatedText("<p>Your document " + name + " of order " + orderName + " is ready.</p>",
                                      "<p>Votre document " + name + " de la commande " + orderName + " est prêt.</p>"),
                       "ir.attachment/" + id + "/processed");
            }
        }
    });
}

} // namespace velmora::standin
