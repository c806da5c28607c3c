/*
 * Sends calls to the server as JSON or as a multipart form and turns each reply into its "data" or
 * an exception. The public calls gather sign-in headers from storage, then pass through postJson()
 * or postMultipart(), which both build the request with makeRequest() and read the answer with
 * readReply(). Failures of transport and unreadable bodies are sorted out in readReply(); refusals
 * inside a readable reply come afterwards, from errorCheck() and dataOf().
 */
#include "core/services/research/api/api_client.h"

#include "core/error/exceptions.h"
#include "core/network/bounded_reply.h"
#include "core/services/research/utils/auth_context.h"
#include "core/services/research/utils/auth_headers.h"
#include "core/services/research/utils/error_check.h"
#include "core/utils/json_element.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

namespace velmora {

Q_LOGGING_CATEGORY(lcResearch, "velmora.research")

namespace {

// Leaves deletion to the event loop: a coroutine may resume from inside one of the reply's own
// signals, where deleting the reply at once would pull it from under Qt.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

QNetworkRequest makeRequest(const QUrl& url, const RequestHeaders& headers, std::chrono::milliseconds transferTimeout)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers.all()) {
        request.setRawHeader(name, value);
    }
    // Qt counts this timeout against a stalled transfer, in milliseconds; the deadline given in
    // readReply() is a separate bound.
    request.setTransferTimeout(int(transferTimeout.count()));
    // Requests are signed by their headers alone: a cookie the server sets (an ERP session) is never
    // kept nor sent back, so signing out cannot leave a second way in.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The bearer token must never follow a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// The reply body as text, decoded by the charset the reply names (UTF-8 when it names none).
QString bodyText(const QNetworkReply& reply, const QByteArray& body)
{
    QByteArray charset;
    // For `application/json; charset="utf-8"` the second piece is trimmed, loses the eight
    // characters of `charset=` and then its quotes, which leaves `utf-8`.
    for (const QByteArray& parameter : reply.rawHeader("Content-Type").split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.startsWith("charset=")) {
            charset = trimmed.mid(8).replace('"', "");
        }
    }
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    // A charset name Qt does not know gives an invalid decoder; UTF-8 then takes its place so that
    // the body can still be read.
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder(body);
}

// The "data" of a reply part that reports success; any other response code is a failed request.
Json dataOf(const Json& result)
{
    const Json* code = json::find(result, "responseCode");
    if (code && code->is_number() && *code == 200) {
        return json::unchanged(result, "data");
    }
    // The server's own message wins and makes this a ServerRefusal. Without one the failure is
    // Unexpected and names the code, or "missing" when the reply has none.
    if (const auto message = json::typedOrNone<QString>(result, "message")) {
        throw FailureException(FailureKind::ServerRefusal, *message);
    }
    throw FailureException(FailureKind::Unexpected,
                           QStringLiteral("the server did not complete the request (response code %1)")
                               .arg(code ? QString::fromStdString(code->dump()) : QStringLiteral("missing")));
}

// The "data" of a reply that plainly reports success (no "error", a "result" map whose "responseCode" is
// 200, a "data" member), read in place; none for any other reply, which the general checks then read.
std::optional<JsonDocument> plainSuccessData(const JsonDocument& reply)
{
    using Ops = json::NodeOps<json::Element>;
    const json::Element* root = reply.fast();
    if (!root || Ops::find(*root, "error")) {
        return std::nullopt;
    }
    const auto result = Ops::find(*root, "result");
    const auto code = result ? Ops::find(*result, "responseCode") : std::nullopt;
    if (!code || !Ops::isNumber(*code) || Ops::number(*code) != 200) {
        return std::nullopt;
    }
    const auto data = Ops::find(*result, "data");
    // A success without "data" is not decided here: returning none sends the reply through the
    // general path, where dataOf() handles it.
    if (!data) {
        return std::nullopt;
    }
    return reply.at(*data);
}

// A form-data name or file name inside its double quotes: quotes and line breaks cannot end the header.
QByteArray quotedFormName(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    // The name `a"b` becomes `"a%22b"`, so the only bare quotes left are the two that enclose it.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

QHttpPart textPart(const QString& name, const QString& text)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedFormName(name));
    part.setBody(text.toUtf8());
    return part;
}

QHttpPart filePart(const QString& name, const MultipartFile& file, QHttpMultiPart& owner)
{
    // The form owns the file object because setBodyDevice() takes no ownership. The device must
    // stay open until the upload has been read, and it lives as long as the form.
    auto* device = new QFile(file.path, &owner);
    // Opening happens while the form is being built, so an unreadable file fails the call before
    // anything is posted.
    if (!device->open(QIODevice::ReadOnly)) {
        throw FailureException(FailureKind::Storage,
                               QStringLiteral("the file %1 cannot be read: %2").arg(file.path, device->errorString()));
    }
    QHttpPart part;
    // Only the last part of the path is sent, so the folders of this computer stay out of the
    // request.
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedFormName(name)
                                                 + "; filename=" + quotedFormName(QFileInfo(file.path).fileName()));
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBodyDevice(device);
    return part;
}

// A JSON value as a text field: text as it stands, a map or a list as its JSON text, any other value
// in its text form. Null gives no field.
void appendJsonField(QHttpMultiPart& form, const QString& name, const Json& value)
{
    if (value.is_null()) {
        return;
    }
    // Text is taken out of its JSON value because dump() would add quotes: the text abc is sent as
    // abc, while true is sent as true and a list as [1,2].
    form.append(textPart(name, value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                 : QString::fromStdString(value.dump())));
}

} // namespace

// The network manager is kept as a bare pointer and not owned, so it must outlive this client and
// its running calls. The storage is shared.
ApiClient::ApiClient(QString baseUrl, QNetworkAccessManager& network, std::shared_ptr<SecureStorageService> storage,
                     std::chrono::milliseconds transferTimeout, CallLimits limits)
    : baseUrl_(std::move(baseUrl)), network_(&network), storage_(std::move(storage)), transferTimeout_(transferTimeout),
      limits_(limits)
{
}

QCoro::Task<Json> ApiClient::call(ApiParams params, QString path, ApiCallOptions options)
{
    // A timeout given with the call replaces the client's own for this call alone.
    const std::chrono::milliseconds timeout = options.transferTimeout.value_or(transferTimeout_);
    RequestHeaders headers = co_await authHeaders(*storage_);
    headers.merge(options.extraHeaders);
    if (options.type == ApiType::json) {
        co_return (co_await postJson(std::move(path), params.toJson(), std::move(headers), timeout, options.reply)).toJson();
    }
    co_return co_await postMultipart(std::move(path), std::move(params), std::move(headers), timeout, options.reply);
}

// The JSON path of call() without the final conversion: the caller gets the document as postJson()
// leaves it. The client's own timeout applies, and the reply is bounded as a discussionStore one.
QCoro::Task<JsonDocument> ApiClient::callDocument(ApiParams params, QString path)
{
    RequestHeaders headers = co_await authHeaders(*storage_);
    co_return co_await postJson(std::move(path), params.toJson(), std::move(headers), transferTimeout_,
                                ReplyKind::discussionStore);
}

QCoro::Task<Json> ApiClient::callKw(KwCall call)
{
    RequestHeaders headers = co_await authHeaders(*storage_);
    Json context = co_await authContext(*storage_);
    Json kwargs = Json::object();
    // Only a read carries the filter, order and paging; other call types send just the context and
    // the specification beside their arguments.
    if (call.type == ApiCallType::read) {
        kwargs["domain"] = call.domain;
        // The offset counts pages, not records: limit 20 with offset 3 skips 60 records. The cast
        // comes before the multiplication, so the product is computed in 64 bits.
        kwargs["offset"] = qint64(call.limit) * call.offset;
        kwargs["order"] = call.order;
        kwargs["limit"] = call.limit;
    }
    kwargs["context"] = std::move(context);
    kwargs["specification"] = call.specification;
    Json params = Json::object();
    params["args"] = call.args;
    params["model"] = call.model;
    params["method"] = call.method;
    params["kwargs"] = std::move(kwargs);
    co_return (co_await postJson(QStringLiteral("dataset/call_kw"), std::move(params), std::move(headers), transferTimeout_,
                                 ReplyKind::records))
        .toJson();
}

QCoro::Task<JsonDocument> ApiClient::postJson(QString path, Json params, RequestHeaders headers,
                                              std::chrono::milliseconds transferTimeout, ReplyKind kind)
{
    Json body = Json::object();
    body["jsonrpc"] = "2.0";
    body["params"] = std::move(params);
    qCDebug(lcResearch).noquote() << "[ResearchService] POST /api/" + path;
    // The reply belongs to this coroutine's frame, so it stays alive while readReply() waits on it
    // and is released on every way out, exceptions included.
    ReplyPtr reply(network_->post(makeRequest(QUrl(baseUrl_ + "/api/" + path), headers, transferTimeout), json::toBytes(body)));
    JsonDocument answer = co_await readReply(reply.get(), kind);
    // The usual success ends here without converting the whole document. Anything else falls
    // through to the general checks, which work on the converted form.
    if (std::optional<JsonDocument> data = plainSuccessData(answer)) {
        co_return std::move(*data);
    }
    const Json decoded = std::move(answer).toJson();
    // Runs before "result" is looked up, so an error the server reports is handled ahead of the
    // complaint that the result is missing.
    errorCheck(decoded);
    const Json* result = json::find(decoded, "result");
    if (!result) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the reply holds neither a result nor an error"));
    }
    co_return JsonDocument(dataOf(*result));
}

QCoro::Task<Json> ApiClient::postMultipart(QString path, ApiParams params, RequestHeaders headers,
                                           std::chrono::milliseconds transferTimeout, ReplyKind kind)
{
    const Json context = co_await authContext(*storage_);
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    // A parameter is a JSON value, one file or a list of files. The files of a list become
    // separate parts under the same field name, and an empty list adds no part.
    for (const auto& [name, value] : params.members()) {
        if (const auto* json = std::get_if<Json>(&value)) {
            appendJsonField(*form, name, *json);
        } else if (const auto* file = std::get_if<MultipartFile>(&value)) {
            form->append(filePart(name, *file, *form));
        } else {
            for (const MultipartFile& each : std::get<std::vector<MultipartFile>>(value)) {
                form->append(filePart(name, each, *form));
            }
        }
    }
    form->append(textPart(QStringLiteral("context"), QString::fromStdString(context.dump())));
    // The form sets its own content type, with the boundary.
    headers.remove("Content-Type");
    qCDebug(lcResearch).noquote() << "[ResearchService] POST (multipart) /api/" + path;
    ReplyPtr reply(network_->post(makeRequest(QUrl(baseUrl_ + "/api/" + path), headers, transferTimeout), form.get()));
    // Qt reads the form while it sends, so the form must last as long as the reply. As the reply's
    // child it is deleted with it, along with the files it owns; until this point the unique_ptr
    // frees it if something throws.
    form.release()->setParent(reply.get());
    const Json decoded = (co_await readReply(reply.get(), kind)).toJson();
    errorCheck(decoded);
    // The response code and "data" are read from the top level of the reply here, whereas
    // postJson() looks for them inside "result".
    co_return dataOf(decoded);
}

// Waits for the reply and returns its body as a JSON map, or throws. The pointer is not owned: the
// caller must keep the reply alive until this task ends.
QCoro::Task<JsonDocument> ApiClient::readReply(QNetworkReply* reply, ReplyKind kind)
{
    // The size allowed depends on the kind of reply, while the deadline is the same for each kind.
    const ReplyBounds bounds{.maxBytes = limits_.replyBytes(kind), .deadline = limits_.deadline};
    if (std::optional<Failure> cut = co_await finishWithin(*reply, bounds)) {
        throw FailureException(std::move(*cut));
    }
    // Checked ahead of the status, since a transfer cut off midway may already have received one.
    // Qt reports an expired transfer timeout as a cancelled operation, hence the two codes.
    const auto error = reply->error();
    // Qt's error texts name addresses: they go to the log only, through the failure's message.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        throw FailureException(FailureKind::Timeout, reply->errorString());
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP status means no server answer came through, for example when the host was not found
    // or the connection was refused.
    if (!status.isValid()) {
        throw FailureException(FailureKind::Network, reply->errorString());
    }
    // An HTTP error does not end the call by itself: a 500 whose body is a JSON map is returned
    // like any other, so the callers' checks can read the server's own message.
    auto decoded = JsonDocument::parse(bodyText(*reply, reply->readAll()).toStdString());
    if (!decoded || !decoded->isMap()) {
        // The text tells two cases apart: an HTTP error with, say, an HTML page as its body names
        // the status, while a successful answer that is a list or plain text is only called no
        // map.
        throw FailureException(FailureKind::UnreadableReply,
                               error != QNetworkReply::NoError
                                   ? QStringLiteral("HTTP %1 without a JSON map: %2").arg(status.toInt()).arg(reply->errorString())
                                   : QStringLiteral("the reply is not a JSON map"));
    }
    co_return std::move(*decoded);
}

} // namespace velmora
