/*
 * Turns an HTTP request into a reply by its path, method and registered kind. dispatch shows the
 * request to the watchers, gets the reply from answer, then stamps a queued delivery on it. answer
 * tries a pending forced failure, then the plain HTTP routes, then the JSON-RPC and multipart
 * routes, whose handlers run inside guarded so that an RpcError or a standard exception becomes an
 * error envelope. The pending failures and deliveries are mutable because serving a request, a
 * const call, uses them up.
 */
#include "http/route_table.h"

#include "http/rpc_envelope.h"
#include "standin_log.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::standin {
namespace {

const QString kApiPrefix = QStringLiteral("/api/");

// An RpcError travels in the body, with HTTP status 200 unless another is passed; an unknown route
// passes 404.
HttpReply errorReply(const RpcError& error, const Json& id = nullptr, int status = 200)
{
    HttpReply reply = HttpReply::json(rpc_envelope::failure(error, id), status);
    reply.outcome = error.name;
    return reply;
}

// Runs a handler and folds what it throws into the error envelope.
template <class Handler>
HttpReply guarded(const Json& id, Handler&& handler)
{
    try {
        return handler();
    } catch (const RpcError& error) {
        return errorReply(error, id);
    } catch (const std::exception& error) {
        qCWarning(lcStandin).noquote() << "[Standin] route failed:" << error.what();
        return errorReply(rpc_errors::internalError(), id);
    }
}

bool isMultipart(const QHttpServerRequest& request)
{
    // The lower-casing is on a copy used for this test alone: the boundary that may follow is
    // case-sensitive, so the parser is given the header as received.
    return request.value("content-type").trimmed().toLower().startsWith("multipart/form-data");
}

} // namespace

RouteTable::RouteTable(CallerResolver resolveCaller) : resolveCaller_(std::move(resolveCaller)) {}

void RouteTable::add(const std::string& route, RpcRoute entry)
{
    // The three kinds share one map, so a name cannot be both public and signed.
    if (!rpcRoutes_.emplace(route, std::move(entry)).second) {
        throw std::logic_error("route registered twice: " + route);
    }
}

void RouteTable::addPublic(const std::string& route, PublicHandler handler)
{
    add(route, RpcRoute{Kind::Public, std::move(handler), {}, {}});
}

void RouteTable::addSigned(const std::string& route, SignedHandler handler)
{
    add(route, RpcRoute{Kind::Signed, {}, std::move(handler), {}});
}

void RouteTable::addMultipart(const std::string& route, MultipartHandler handler)
{
    add(route, RpcRoute{Kind::Multipart, {}, {}, std::move(handler)});
}

void RouteTable::addHttp(QHttpServerRequest::Method method, const QString& pathPrefix, HttpHandler handler)
{
    // Order of registration counts: answer takes the first route whose method and prefix fit, so a
    // longer prefix has to be added before a shorter one that covers it.
    httpRoutes_.push_back(HttpRoute{method, pathPrefix, std::move(handler)});
}

void RouteTable::limitBody(const std::string& route, qint64 maxBytes)
{
    bodyLimits_[route] = maxBytes;
}

qint64 RouteTable::bodyLimitOf(const QString& path) const
{
    if (!path.startsWith(kApiPrefix)) {
        return kDefaultBodyLimit;
    }
    const auto found = bodyLimits_.find(path.mid(kApiPrefix.size()).toStdString());
    return found == bodyLimits_.end() ? kDefaultBodyLimit : found->second;
}

void RouteTable::failNext(const std::string& route, int times)
{
    // Sets the count rather than adding to it: 3 and then 1 leaves one failure.
    failures_[route] = times;
}

void RouteTable::deliverNext(const QString& pathPrefix, Delivery delivery, int times)
{
    deliveries_.push_back({pathPrefix, delivery, times});
}

void RouteTable::observe(const std::string& route, std::function<void(const Json& params)> observer)
{
    observers_.emplace(route, std::move(observer));
}

Caller RouteTable::callerOf(const QHttpServerRequest& request) const
{
    return resolveCaller_(request.value("authorization"));
}

void RouteTable::watch(const QString& pathPrefix, Watcher watcher)
{
    watchers_.emplace_back(pathPrefix, std::move(watcher));
}

HttpReply RouteTable::dispatch(const QHttpServerRequest& request) const
{
    const QString path = request.url().path();
    for (const auto& [prefix, watcher] : watchers_) {
        if (path.startsWith(prefix)) {
            watcher(request);
        }
    }
    HttpReply reply = answer(request);
    // The oldest entry that fits is used, whatever the answer was, an error included. With times 2
    // the first request leaves 1, the second reaches 0 and drops the entry, and a later entry for
    // that path can then take over.
    const auto pending = std::find_if(deliveries_.begin(), deliveries_.end(),
                                      [&](const PendingDelivery& d) { return path.startsWith(d.pathPrefix); });
    if (pending != deliveries_.end()) {
        reply.delivery = pending->delivery;
        if (--pending->times <= 0) {
            deliveries_.erase(pending);
        }
    }
    return reply;
}

HttpReply RouteTable::answer(const QHttpServerRequest& request) const
{
    const QString path = request.url().path();
    if (path.startsWith(kApiPrefix)) {
        // This comes before the route lookup and the method check, so a request that would have
        // got 404 or 405 also uses up a failure.
        const auto failing = failures_.find(path.mid(kApiPrefix.size()).toStdString());
        if (failing != failures_.end() && failing->second > 0) {
            --failing->second;
            return errorReply(rpc_errors::internalError());
        }
    }
    // These are tried before the RPC routes, so a prefix under "/api/" takes requests of its
    // method away from them.
    for (const HttpRoute& route : httpRoutes_) {
        if (route.method == request.method() && path.startsWith(route.pathPrefix)) {
            return guarded(nullptr, [&] { return route.handler(request); });
        }
    }
    if (!path.startsWith(kApiPrefix)) {
        HttpReply reply = HttpReply::plain(404, "Not Found");
        reply.outcome = "NotFound";
        return reply;
    }
    const auto found = rpcRoutes_.find(path.mid(kApiPrefix.size()).toStdString());
    if (found == rpcRoutes_.end()) {
        return errorReply(rpc_errors::notFound(), nullptr, 404);
    }
    if (request.method() != QHttpServerRequest::Method::Post) {
        HttpReply reply = HttpReply::plain(405, "Method Not Allowed");
        // HTTP requires a 405 to name the methods allowed.
        reply.headers.emplace_back("Allow", "POST");
        reply.outcome = "MethodNotAllowed";
        return reply;
    }
    if (found->second.kind == Kind::Multipart) {
        return dispatchMultipart(found->second, request);
    }
    return dispatchJson(found->first, found->second, request);
}

HttpReply RouteTable::dispatchJson(const std::string& name, const RpcRoute& route, const QHttpServerRequest& request) const
{
    const Json body = parseOutsideJson(request.body().toStdString());
    if (body.is_discarded() || !body.is_object()) {
        return errorReply(rpc_errors::badRequest("The request body is not a JSON object."));
    }
    const Json id = body.contains("id") ? body["id"] : Json(nullptr);
    // Missing and null params both become an empty object, so handlers and observers can count on
    // an object; a list, say, is refused below.
    const Json params = body.contains("params") && !body["params"].is_null() ? body["params"] : Json::object();
    if (!params.is_object()) {
        return errorReply(rpc_errors::badRequest("The request params are not a JSON object."), id);
    }
    const auto [first, last] = observers_.equal_range(name);
    // Observers run before the token is checked, so they also see requests that are then refused.
    for (auto observer = first; observer != last; ++observer) {
        observer->second(params);
    }
    return guarded(id, [&] {
        if (route.kind == Kind::Public) {
            return HttpReply::json(rpc_envelope::success(route.publicHandler(params), id));
        }
        const Caller caller = resolveCaller_(request.value("authorization"));
        return HttpReply::json(rpc_envelope::success(route.signedHandler(params, caller), id));
    });
}

HttpReply RouteTable::dispatchMultipart(const RpcRoute& route, const QHttpServerRequest& request) const
{
    return guarded(nullptr, [&] {
        // The caller is resolved before the form is parsed, so a request with a bad token gets the
        // resolver's error whatever its body holds.
        const Caller caller = resolveCaller_(request.value("authorization"));
        const auto form = isMultipart(request) ? MultipartForm::parse(request.value("content-type"), request.body())
                                               : std::nullopt;
        if (!form) {
            throw rpc_errors::badRequest("The request body is not a multipart form.");
        }
        return HttpReply::json(rpc_envelope::multipartSuccess(route.multipartHandler(*form, caller)));
    });
}

} // namespace velmora::standin
