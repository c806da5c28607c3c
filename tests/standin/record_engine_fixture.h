#pragma once

// The record engine on a throwaway database, with two callers, for the tests of the record call
// that look at its rules one by one.

#include "clock.h"
#include "http/caller.h"
#include "records/call_kw.h"
#include "records/record_store.h"
#include "records/translated_text.h"
#include "storage/sqlite_database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::test {

using standin::Json;
using standin::RecordId;

class RecordEngineTest : public ::testing::Test {
protected:
    RecordEngineTest()
    {
        alice_.partnerId = store_.create("res.partner", {{"name", "Alice Mwangi"}, {"email", "alice@example.org"}});
        alice_.uid = 1;
        bob_.partnerId = store_.create("res.partner", {{"name", "Bob Diallo"}, {"email", "bob@example.org"}});
        bob_.uid = 2;
    }

    // The record call as a route handler sees it.
    Json call(const standin::Caller& caller, const std::string& model, const std::string& method, const Json& args,
              const Json& kwargs)
    {
        return standin::callKw(store_, caller, {{"args", args}, {"model", model}, {"method", method}, {"kwargs", kwargs}});
    }

    Json search(const standin::Caller& caller, const std::string& model, const Json& domain, const Json& specification,
                const std::string& order = "", std::int64_t offset = 0, std::int64_t limit = 0, const Json& lang = nullptr)
    {
        return call(caller, model, "web_search_read", Json::array(),
                    {{"domain", domain},
                     {"offset", offset},
                     {"order", order},
                     {"limit", limit},
                     {"context", {{"lang", lang}, {"tz", nullptr}, {"uid", caller.uid}}},
                     {"specification", specification}});
    }

    // The ids of the records of a search answer, in order.
    static std::vector<RecordId> idsOf(const Json& answer)
    {
        std::vector<RecordId> ids;
        for (const auto& record : answer.at("records")) {
            ids.push_back(record.at("id").get<RecordId>());
        }
        return ids;
    }

    QTemporaryDir dir_;
    standin::Clock clock_;
    standin::SqliteDatabase database_{QDir(dir_.path()).filePath(QStringLiteral("standin.sqlite"))};
    standin::RecordStore store_{database_, clock_};
    standin::Caller alice_;
    standin::Caller bob_;
};

} // namespace velmora::test
