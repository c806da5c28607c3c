#pragma once

// The route table of the stand-in: every route family registers its handlers here, and the HTTP
// server hands each request to dispatch().
//
// JSON-RPC routes (POST /api/<route>, body {"jsonrpc": "2.0", "params": {...}}):
//   addPublic   - no token needed (sign-in, sign-up, code checks...).
//   addSigned   - a valid bearer token is required; the handler gets the Caller derived from it.
//   A handler returns the "data" of the success envelope, or throws RpcError (rpc_error.h) for the
//   error envelope. Any other exception is logged and answered as an internal error.
// Multipart routes (POST /api/<route> with multipart/form-data):
//   addMultipart - signed; answers the plain {"responseCode": 200, "data": ...} object.
// Plain HTTP routes (content, test OAuth endpoints):
//   addHttp     - every request of that method whose path starts with the prefix.
// A request body may be kDefaultBodyLimit bytes long unless limitBody gives its route another limit;
// a longer one is refused before it is read (http/request_size_guard.h).
//
// Route families live in standin/routes/, one file each, with a function such as
//   void registerRecordRoutes(RouteTable& routes, ServerContext& context);
// that StandinServer calls once at start.

#include "http/caller.h"
#include "http/http_reply.h"
#include "http/multipart_form.h"
#include "json.h"

#include <QByteArray>
#include <QHttpServerRequest>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::standin {

// Turns an Authorization header into the caller; throws RpcError (Session Expired) when the token is
// missing, malformed, badly signed, expired or revoked.
using CallerResolver = std::function<Caller(const QByteArray& authorizationHeader)>;

class RouteTable {
public:
    using PublicHandler = std::function<Json(const Json& params)>;
    using SignedHandler = std::function<Json(const Json& params, const Caller& caller)>;
    using MultipartHandler = std::function<Json(const MultipartForm& form, const Caller& caller)>;
    using HttpHandler = std::function<HttpReply(const QHttpServerRequest& request)>;

    explicit RouteTable(CallerResolver resolveCaller);

    // Route names are the text after "/api/", e.g. "auth/signin". Registering a name twice throws.
    void addPublic(const std::string& route, PublicHandler handler);
    void addSigned(const std::string& route, SignedHandler handler);
    void addMultipart(const std::string& route, MultipartHandler handler);
    void addHttp(QHttpServerRequest::Method method, const QString& pathPrefix, HttpHandler handler);

    static constexpr qint64 kDefaultBodyLimit = 1024 * 1024;
    // The longest body the route (a name after "/api/") takes, in bytes.
    void limitBody(const std::string& route, qint64 maxBytes);
    // The longest body a request to the path may carry.
    qint64 bodyLimitOf(const QString& path) const;

    HttpReply dispatch(const QHttpServerRequest& request) const;

    // The next `times` requests to the route are answered with an internal error, as a server in
    // trouble would answer them: for tests of what a client does when a call fails.
    void failNext(const std::string& route, int times);

    // The next `times` answers to requests whose path starts with the prefix travel as `delivery`
    // says: for tests of progress, cancelling, broken connections and answers held back.
    void deliverNext(const QString& pathPrefix, Delivery delivery, int times = 1);

    // Every later request that reaches the route is shown to `observer` with its params as received,
    // before the route answers it: for tests of what a client sends.
    void observe(const std::string& route, std::function<void(const Json& params)> observer);

    // Every later request whose path starts with the prefix is shown to the watcher before it is
    // answered as usual: for tests of what a client sent.
    using Watcher = std::function<void(const QHttpServerRequest& request)>;
    void watch(const QString& pathPrefix, Watcher watcher);

    // The caller named by the request's bearer token (for plain HTTP handlers); throws like the resolver.
    Caller callerOf(const QHttpServerRequest& request) const;

private:
    enum class Kind { Public, Signed, Multipart };
    struct RpcRoute {
        Kind kind;
        PublicHandler publicHandler;
        SignedHandler signedHandler;
        MultipartHandler multipartHandler;
    };
    struct HttpRoute {
        QHttpServerRequest::Method method;
        QString pathPrefix;
        HttpHandler handler;
    };

    void add(const std::string& route, RpcRoute entry);
    // The answer to the request, before its delivery is chosen.
    HttpReply answer(const QHttpServerRequest& request) const;
    HttpReply dispatchJson(const std::string& name, const RpcRoute& route, const QHttpServerRequest& request) const;
    HttpReply dispatchMultipart(const RpcRoute& route, const QHttpServerRequest& request) const;

    CallerResolver resolveCaller_;
    std::map<std::string, RpcRoute> rpcRoutes_;
    std::vector<HttpRoute> httpRoutes_;
    std::map<std::string, qint64> bodyLimits_;
    std::multimap<std::string, std::function<void(const Json&)>> observers_;
    // Failures still to answer, by route; the switch is flipped by tests while requests are served.
    mutable std::map<std::string, int> failures_;
    struct PendingDelivery {
        QString pathPrefix;
        Delivery delivery;
        int times;
    };
    mutable std::vector<PendingDelivery> deliveries_;
    std::vector<std::pair<QString, Watcher>> watchers_;
};

} // namespace velmora::standin
