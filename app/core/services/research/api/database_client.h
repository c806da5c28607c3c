#pragma once

#include "core/services/research/api/api_client.h"

namespace velmora {

// What a record search asks for. Named members, so the model and the order cannot be swapped.
struct RecordQuery {
    QString model;
    Json domain = Json::array();
    // Records per page; 0 asks for every matching record in one reply.
    int limit = 30;
    int page = 0;
    // Empty text leaves the server's own order.
    QString order;
    Json specification = Json::object();
};

// Record search and save, the application's own routes and the server's configuration entries, for
// every remote data source.
class DatabaseClient {
public:
    explicit DatabaseClient(ApiClient& api) : api_(&api) {}

    // POSTs a route below "/api/" and returns the reply's "data". `transferTimeout` replaces the
    // client's own for a route that answers slowly (the assistant's).
    QCoro::Task<Json> post(QString route, ApiParams params = {}, ApiType type = ApiType::json,
                           std::optional<std::chrono::milliseconds> transferTimeout = std::nullopt);

    // As post for a JSON route that answers a discussion store, which may be larger than records.
    QCoro::Task<Json> postStore(QString route, ApiParams params);

    // As postStore, with the reply's "data" read in place.
    QCoro::Task<JsonDocument> postDocument(QString route, ApiParams params);

    // "web_search_read": the reply {"length": total count, "records": [...]}.
    QCoro::Task<Json> getRecords(RecordQuery query);

    // Saves the values on one course ("slide.channel", the only model written this way) and returns
    // the saved records.
    QCoro::Task<Json> updateRecord(qint64 id, Json values);

    // The server's configuration entries, each {"id", "key", "value"}.
    QCoro::Task<Json> remoteConfigurations();

private:
    ApiClient* api_;
};

} // namespace velmora
