/*
 * Sends one HTTP request at a time and blocks until its reply is in, so tests can read the answer
 * as plain values. The request methods resolve their path against the base URL, start the request
 * and hand the reply to finish, which owns it from then on. The RPC path wraps its params in a
 * JSON envelope first and goes on as a raw post.
 */
#include "http_client.h"

#include "async.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace velmora::test {
namespace {

QNetworkRequest request(const QUrl& url, const QByteArray& token)
{
    QNetworkRequest request(url);
    // An empty token sends no Authorization header at all, which is how a test makes an anonymous
    // call.
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token);
    }
    return request;
}

} // namespace

HttpResult HttpClient::finish(QNetworkReply* rawReply)
{
    // The caller owns a reply, so holding it here frees it on both the timeout and the normal
    // return.
    std::unique_ptr<QNetworkReply> reply(rawReply);
    if (!waitUntil([&] { return reply->isFinished(); })) {
        return {};
    }
    HttpResult result;
    // A reply can finish without an HTTP answer, such as on a refused connection; the attribute is
    // then unset and converts to 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->rawHeader("Content-Type");
    result.contentDisposition = reply->rawHeader("Content-Disposition");
    result.location = reply->rawHeader("Location");
    result.cacheControl = reply->rawHeader("Cache-Control");
    return result;
}

HttpResult HttpClient::rpc(const std::string& route, const Json& params, const QByteArray& token)
{
    const Json body{{"jsonrpc", "2.0"}, {"params", params}};
    return postRaw(route, standin::toJsonBytes(body), "application/json; charset=UTF-8", token);
}

HttpResult HttpClient::postRaw(const std::string& route, const QByteArray& body, const QByteArray& contentType,
                               const QByteArray& token)
{
    QNetworkRequest post = request(url(QStringLiteral("/api/") + QString::fromStdString(route)), token);
    post.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return finish(network_.post(post, body));
}

HttpResult HttpClient::postMultipart(const std::string& route, QHttpMultiPart* form, const QByteArray& token)
{
    QNetworkReply* reply = network_.post(request(url(QStringLiteral("/api/") + QString::fromStdString(route)), token), form);
    // The form must outlive the upload that reads from it. As a child of the reply it is deleted
    // when finish drops the reply, so callers must not delete it themselves.
    form->setParent(reply);
    return finish(reply);
}

HttpResult HttpClient::post(const QString& path, const QByteArray& body, const QByteArray& contentType)
{
    QNetworkRequest post(url(path));
    post.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return finish(network_.post(post, body));
}

HttpResult HttpClient::get(const QString& pathAndQuery, const QByteArray& token)
{
    return finish(network_.get(request(url(pathAndQuery), token)));
}

} // namespace velmora::test
