#pragma once

// A plain HTTP client for the stand-in's own tests: raw requests, raw answers.

#include "json.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>

#include <string>
#include <vector>

class QHttpMultiPart;

namespace velmora::test {

using standin::Json;

struct HttpResult {
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
    QByteArray contentType;
    QByteArray contentDisposition;
    QByteArray location; // of a redirect, which the client never follows
    QByteArray cacheControl;

    // The body as JSON; discarded (is_discarded()) when it is not JSON.
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

class HttpClient {
public:
    explicit HttpClient(QUrl baseUrl) : baseUrl_(std::move(baseUrl))
    {
        network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    // POST /api/<route> with {"jsonrpc": "2.0", "params": params}.
    HttpResult rpc(const std::string& route, const Json& params, const QByteArray& token = {});
    // POST /api/<route> with a raw body.
    HttpResult postRaw(const std::string& route, const QByteArray& body, const QByteArray& contentType,
                       const QByteArray& token = {});
    HttpResult postMultipart(const std::string& route, QHttpMultiPart* form, const QByteArray& token = {});
    HttpResult get(const QString& pathAndQuery, const QByteArray& token = {});
    // POST to any path with a raw body.
    HttpResult post(const QString& path, const QByteArray& body, const QByteArray& contentType);

    QUrl url(const QString& pathAndQuery) const { return baseUrl_.resolved(QUrl(pathAndQuery)); }

private:
    HttpResult finish(class QNetworkReply* reply);

    QUrl baseUrl_;
    QNetworkAccessManager network_;
};

} // namespace velmora::test
