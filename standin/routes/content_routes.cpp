/*
 * Serves the files and pictures held in record fields at addresses made of a model, an id and a
 * field. A request needs a signed-in caller or an access token; people's pictures are open to any
 * caller, while other content needs read access or the record's own token. The stored Base64 is
 * decoded into a Content, and reply() works out its type, file name and caching headers. Once a
 * request has got past the sign-in check, a refusal and a missing record get the same 404.
 */
#include "crypto/secrets.h"
#include "files/office_document_type.h"
#include "http/route_table.h"
#include "records/demo/demo_files.h"
#include "records/field_reader.h"
#include "records/record_access.h"
#include "records/record_store.h"
#include "routes/routes.h"
#include "rpc_error.h"
#include "server_context.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrlQuery>

#include <set>

namespace velmora::standin {
namespace {

const QString kContentPrefix = QStringLiteral("/api/content/");

// People's pictures are shown beside their messages: any signed-in caller may load them.
const std::set<std::string> kPeopleModels = {"res.users", "res.partner"};
// Limits the open access to pictures: any other field of a person goes through the ordinary access
// check in serve().
const std::set<std::string> kPictureFields = {"avatar_128", "avatar_1920", "image_128", "image_1920"};

// Built by parseAddress, which guarantees a positive id and non-empty names but not that the
// model, record or field exists.
struct ContentAddress {
    std::string model;
    RecordId id = 0;
    std::string field;
};

// For example, "/api/content/res.partner/7/avatar_128" gives the model "res.partner", the id 7 and
// the field "avatar_128". An extra segment or a trailing slash makes four parts and is refused.
// The path must begin with the prefix, since that many characters are cut off without a look.
std::optional<ContentAddress> parseAddress(const QString& path)
{
    const QStringList parts = path.mid(kContentPrefix.size()).split(QLatin1Char('/'));
    bool isNumber = false;
    // With any other number of parts isNumber stays false, so the test below refuses the address
    // before it touches parts[0] or parts[2]. An id too large for 64 bits clears it as well.
    const qint64 id = parts.size() == 3 ? parts[1].toLongLong(&isNumber) : 0;
    if (!isNumber || id <= 0 || parts[0].isEmpty() || parts[2].isEmpty()) {
        return std::nullopt;
    }
    return ContentAddress{parts[0].toStdString(), id, parts[2].toStdString()};
}

HttpReply status(int code, const char* reason, const char* outcome)
{
    HttpReply reply = HttpReply::plain(code, reason);
    reply.outcome = outcome;
    return reply;
}

// The picture of a person who has none: a colour of their own, the same on every load.
std::string placeholderPicture(const std::string& seed)
{
    // The hash only spreads similar seeds over different colours; it protects nothing.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(seed), QCryptographicHash::Md5);
    // Maps a byte onto the hues 0 to 359: 128 gives 180 and 255 gives 359. The cast to quint8
    // matters because a plain char can be negative, which would give a hue out of range.
    const QColor colour = QColor::fromHsv(quint8(digest[0]) * 359 / 255, 140, 200);
    return demo::picture(colour, colour.darker(140), 128, 128);
}

// An empty mimetype asks reply() to find the type from the bytes, and an empty fileName asks it to
// make a name from the address.
struct Content {
    QByteArray bytes;
    QString mimetype;
    QString fileName;
};

// Does no access check of its own: serve() calls it only for a signed-in caller and a field from
// kPictureFields.
std::optional<Content> pictureOfPerson(const RecordStore& store, const ContentAddress& address)
{
    auto record = store.find(address.model, address.id);
    // A user's picture is kept on the partner, so the link is followed first. A user without a
    // valid partner link ends as not found.
    if (record && address.model == "res.users") {
        const Json& partnerId = member(*record, "partner_id");
        record = partnerId.is_number_integer() ? store.find("res.partner", partnerId.get<RecordId>()) : std::nullopt;
    }
    if (!record) {
        return std::nullopt;
    }
    const Json& stored = member(*record, address.field);
    // The email is preferred as the seed, so a person gets the same colour whether addressed as
    // user or as partner. The placeholder is Base64 text like a stored picture, so both are
    // decoded in the same way below.
    const std::string base64 = stored.is_string() && !stored.get<std::string>().empty()
        ? stored.get<std::string>()
        : placeholderPicture(member(*record, "email").is_string() ? member(*record, "email").get<std::string>()
                                                                       : std::to_string(address.id));
    return Content{QByteArray::fromBase64(QByteArray::fromStdString(base64)), QString(),
                   QStringLiteral("%1.png").arg(QString::fromStdString(address.field))};
}

// The caller must have settled access already. An absent, empty or non-binary field and damaged
// Base64 all give nullopt, which serve() turns into a 404.
std::optional<Content> fileOfRecord(const FieldReader& reader, const ModelDef& model, const Json& record,
                                    const ContentAddress& address)
{
    const FieldDef* field = model.field(address.field);
    const Json& stored = member(record, address.field);
    // Only file fields are served: a text field (a token, say) never leaves through this route.
    if (!field || field->type != FieldType::Binary || !stored.is_string() || stored.get<std::string>().empty()) {
        return std::nullopt;
    }
    // Decoding is strict here: a stray character fails the whole file instead of being skipped,
    // which would yield altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(stored.get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    // Only attachments supply their own name and type. Other records are named by their display
    // name, and their type is left for reply() to detect.
    const bool attachment = address.model == "ir.attachment";
    const Json& mimetype = member(record, "mimetype");
    const QString name = attachment && member(record, "name").is_string()
        ? QString::fromStdString(member(record, "name").get<std::string>())
        : QString::fromStdString(reader.displayName(model, record));
    return Content{decoded.decoded, attachment && mimetype.is_string() ? QString::fromStdString(mimetype) : QString(), name};
}

HttpReply reply(Content content, const ContentAddress& address, const QUrlQuery& query)
{
    const QMimeDatabase mimes;
    // Office documents are ZIP containers, which general detection may take for plain archives, so
    // they are looked for first. A stored type overrides both kinds of detection.
    const QString sniffed = content.mimetype.isEmpty() ? officeDocumentType(content.bytes) : QString();
    const QMimeType type = !content.mimetype.isEmpty() ? mimes.mimeTypeForName(content.mimetype)
        : !sniffed.isEmpty()                            ? mimes.mimeTypeForName(sniffed)
                                                        : mimes.mimeTypeForData(content.bytes);
    QString fileName = content.fileName.trimmed();
    if (fileName.isEmpty()) {
        // Gives a name such as "res.partner-7-avatar_128", to which the suffix is added below.
        fileName = QStringLiteral("%1-%2-%3").arg(QString::fromStdString(address.model)).arg(address.id)
                       .arg(QString::fromStdString(address.field));
    }
    // A PDF called "report" becomes "report.pdf". A name with any suffix stays as it is, so
    // "report.v2" gains nothing.
    if (QFileInfo(fileName).suffix().isEmpty() && !type.preferredSuffix().isEmpty()) {
        fileName += QLatin1Char('.') + type.preferredSuffix();
    }
    const bool download = query.queryItemValue(QStringLiteral("download")) == QLatin1String("true");
    HttpReply answer;
    answer.contentType = type.name().toUtf8();
    // The bytes are moved out, so this must come after the type detection that reads them.
    answer.body = std::move(content.bytes);
    // The name is percent-encoded as UTF-8, so accents, quotes and line breaks in it cannot
    // disturb the header.
    answer.headers.emplace_back("Content-Disposition", QByteArray(download ? "attachment" : "inline")
                                                           + "; filename*=UTF-8''" + QUrl::toPercentEncoding(fileName));
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // A "unique" address names one version of the content, which may then be kept.
    answer.headers.emplace_back("Cache-Control", query.hasQueryItem(QStringLiteral("unique"))
                                                     ? "private, max-age=31536000, immutable"
                                                     : "private, no-cache");
    return answer;
}

// Runs from the cheapest test to the dearest: address, credentials, people's pictures, record,
// access and finally the file itself.
HttpReply serve(ServerContext& context, const RouteTable& routes, const QHttpServerRequest& request)
{
    const auto address = parseAddress(request.url().path());
    if (!address) {
        return status(404, "Not Found", "NotFound");
    }
    const QUrlQuery query(request.url());
    const std::string accessToken = query.queryItemValue(QStringLiteral("access_token")).toStdString();
    const bool bearer = !request.value("authorization").isEmpty();
    std::optional<Caller> caller;
    // A rejected bearer does not end the request, because an access token in the address may still
    // open the record. Without such a token the next test answers 401.
    if (bearer) {
        try {
            caller = routes.callerOf(request);
        } catch (const RpcError&) {
            caller.reset();
        }
    }
    if (!caller && accessToken.empty()) {
        return status(401, "Unauthorized", "SessionExpired");
    }
    // Needs a real caller: a request with just an access token falls through to the record rules
    // below.
    if (caller && kPeopleModels.contains(address->model) && kPictureFields.contains(address->field)) {
        const auto picture = pictureOfPerson(context.records, *address);
        return picture ? reply(*picture, *address, query) : status(404, "Not Found", "NotFound");
    }
    const FieldReader reader(context.records, caller ? caller->lang : std::string("en_US"));
    const ModelDef* model = reader.findModel(address->model);
    // An unknown model leaves the record empty as well, so past the next test both model and
    // record can be dereferenced.
    const auto record = model ? context.records.find(address->model, address->id) : std::nullopt;
    if (!record) {
        return status(404, "Not Found", "NotFound");
    }
    // The record's own access token opens it too; a record the caller may not read is answered as
    // missing, so its existence stays hidden.
    const Json& recordToken = member(*record, "access_token");
    // The empty token is excluded explicitly, so a record whose token is blank is not opened by
    // leaving the parameter out.
    const bool tokenMatches = !accessToken.empty() && recordToken.is_string()
        && sameSecret(recordToken.get<std::string>(), accessToken);
    const bool allowed = tokenMatches || (caller && RecordAccess(*caller).canRead(reader, *model, *record));
    // A demo picture that fails once (a server busy for a moment), for the viewers' retry.
    if (allowed && member(*record, "fails_next_load") == Json(true)) {
        // Cleared before answering, so the next load succeeds. Since allowed is tested first, a
        // refused request does not use up the one failure.
        context.records.write(address->model, {address->id}, {{"fails_next_load", false}});
        return status(503, "Service Unavailable", "FailedOnce");
    }
    const auto content = allowed ? fileOfRecord(reader, *model, *record, *address) : std::nullopt;
    return content ? reply(*content, *address, query) : status(404, "Not Found", "NotFound");
}

} // namespace

// The handler keeps references to both context and routes, the latter to identify callers, so both
// must live as long as the handler can be called.
void registerContentRoutes(RouteTable& routes, ServerContext& context)
{
    routes.addHttp(QHttpServerRequest::Method::Get, kContentPrefix,
                   [&context, &routes](const QHttpServerRequest& request) { return serve(context, routes, request); });
}

} // namespace velmora::standin
