/*
 * Serves the two steps of an OAuth flow as plain HTTP routes instead of signed calls. The GET
 * answers with a redirect, the POST with the result of the exchange as its body. Both hand a
 * parsed query to accounts.oauth and turn a thrown OauthError into the same JSON reply; other
 * exceptions are not caught here.
 */
#include "accounts/accounts.h"
#include "http/route_table.h"
#include "routes/routes.h"

#include <QUrlQuery>

namespace velmora::standin {
namespace {

HttpReply oauthErrorReply(const OauthError& error)
{
    HttpReply reply = HttpReply::json(Json{{"error", error.error}, {"error_description", error.description}},
                                      error.status);
    reply.outcome = error.error;
    return reply;
}

HttpReply authorize(Accounts& accounts, const QHttpServerRequest& request)
{
    try {
        const QUrl target = accounts.oauth.authorize(QUrlQuery(request.url()));
        HttpReply reply = HttpReply::plain(302, "Found");
        reply.headers.emplace_back("Location", target.toEncoded());
        // The target was worked out for this one request, so a cached redirect must not be used
        // again.
        reply.headers.emplace_back("Cache-Control", "no-store");
        return reply;
    } catch (const OauthError& error) {
        return oauthErrorReply(error);
    }
}

HttpReply token(Accounts& accounts, const QHttpServerRequest& request)
{
    try {
        // Form bodies encode blanks as "+", which a URL query does not decode by itself.
        QByteArray body = request.body();
        // Must run before the query is parsed. A real plus arrives as "%2B" and is left alone, so
        // "a+b%2Bc" reaches the parser as "a b%2Bc".
        body.replace('+', ' ');
        HttpReply reply;
        reply.body = QByteArray::fromStdString(accounts.oauth.exchange(QUrlQuery(QString::fromUtf8(body))));
        reply.headers.emplace_back("Cache-Control", "no-store");
        return reply;
    } catch (const OauthError& error) {
        return oauthErrorReply(error);
    }
}

} // namespace

void registerOauthRoutes(RouteTable& routes, Accounts& accounts)
{
    routes.addHttp(QHttpServerRequest::Method::Get, QStringLiteral("/oauth/authorize"),
                   [&accounts](const QHttpServerRequest& request) { return authorize(accounts, request); });
    routes.addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/oauth/token"),
                   [&accounts](const QHttpServerRequest& request) { return token(accounts, request); });
}

} // namespace velmora::standin
