#pragma once

#include "core/services/research/api/api_params.h"
#include "core/services/research/api/api_types.h"
#include "core/services/research/utils/request_headers.h"
#include "core/utils/json.h"
#include "core/utils/json_document.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcResearch)

class SecureStorageService;

// One generic record call on "/api/dataset/call_kw". Named members, so model and method cannot be swapped.
struct KwCall {
    QString model;
    QString method;
    Json domain = Json::array();
    Json args = Json::array();
    int limit = 30;
    // A page index: the record offset sent is limit x offset.
    int offset = 0;
    QString order = QStringLiteral("id desc");
    Json specification = Json::object();
    ApiCallType type = ApiCallType::read;
};

// How one ApiClient::call is sent.
struct ApiCallOptions {
    // Set over the request headers (a header of the same name is replaced).
    RequestHeaders extraHeaders;
    ApiType type = ApiType::json;
    // How long the call may go without a byte moving; the client's own timeout when none.
    std::optional<std::chrono::milliseconds> transferTimeout = std::nullopt;
    // What the reply holds, for the most of it taken (CallLimits).
    ReplyKind reply = ReplyKind::records;
};

// The most of the client one call may take, whatever the server sends. A reply past its kind's size fails
// as unreadable as soon as it passes it, read no further; a call still running at its deadline (a reply
// that trickles in, never silent long enough for the transfer timeout) fails as a timeout.
struct CallLimits {
    // Records and every other small answer: a page of records carries its pictures inline.
    qint64 recordReplyBytes = 16LL * 1024 * 1024;
    // A discussion store: a page of a conversation with its authors, attachments and answers.
    qint64 storeReplyBytes = 32LL * 1024 * 1024;
    // From the request to the reply's last byte: room for the assistant's longest wait and its answer.
    std::chrono::milliseconds deadline = std::chrono::minutes(5);

    qint64 replyBytes(ReplyKind kind) const
    {
        return kind == ReplyKind::discussionStore ? storeReplyBytes : recordReplyBytes;
    }
};

// Sends one request to the ERP server and unwraps its reply. Every request is independent and signed
// by its headers; none is retried and no cookie is kept.
class ApiClient {
public:
    // A request is given up when no byte has moved for this long (a long upload that keeps moving is
    // never cut).
    static constexpr std::chrono::seconds kTransferTimeout{60};
    // The assistant writes nothing until its whole answer is ready: its calls wait longer.
    static constexpr std::chrono::seconds kAssistantAnswerTimeout{180};

    ApiClient(QString baseUrl, QNetworkAccessManager& network, std::shared_ptr<SecureStorageService> storage,
              std::chrono::milliseconds transferTimeout = kTransferTimeout, CallLimits limits = {});

    const QString& baseUrl() const { return baseUrl_; }

    // POSTs the params to base address + "/api/" + path, as {"jsonrpc": "2.0", "params": ...} or as a
    // multipart form, and returns the reply's "data". Throws FailureException: network or timeout
    // for transport errors, the kind of the server's message for an error reply (errorCheck), a
    // server refusal with the reply's "message" when its "responseCode" is not 200, and an
    // unreadable reply for a body that is not a JSON map.
    QCoro::Task<Json> call(ApiParams params, QString path, ApiCallOptions options = {});
    // As call for a JSON request answered by a discussion store, with the "data" read in place: a large
    // answer is read into records without a copy of it being built.
    QCoro::Task<JsonDocument> callDocument(ApiParams params, QString path);

    // The generic record call: "web_search_read" or "web_save" with the keyword set of its type.
    QCoro::Task<Json> callKw(KwCall call);

private:
    QCoro::Task<JsonDocument> postJson(QString path, Json params, RequestHeaders headers,
                                       std::chrono::milliseconds transferTimeout, ReplyKind kind);
    QCoro::Task<Json> postMultipart(QString path, ApiParams params, RequestHeaders headers,
                                    std::chrono::milliseconds transferTimeout, ReplyKind kind);
    // Waits for the reply within the limits of its kind and reads its body as a JSON map, or throws the
    // transport's error.
    QCoro::Task<JsonDocument> readReply(QNetworkReply* reply, ReplyKind kind);

    QString baseUrl_;
    QNetworkAccessManager* network_;
    std::shared_ptr<SecureStorageService> storage_;
    std::chrono::milliseconds transferTimeout_;
    CallLimits limits_;
};

} // namespace velmora
