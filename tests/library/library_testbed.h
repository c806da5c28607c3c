#pragma once

// The library's data layer against the in-process stand-in: the demo person signed in over the real
// server (and into the user holder, for the bus and the state holder), the library box in a real box
// store on a clock the test moves, and the feature's remote data source, cache and repository as the
// module wires them.

#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "features/library/data/repositories/library_repository_impl.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source_impl.h"

#include "async.h"
#include "failures.h"
#include "fakes/manual_clock.h"
#include "records/record_store.h"
#include "bus_testbed.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

// A JSON-RPC answer of the server carrying `data`.
inline standin::Json envelope(const standin::Json& data)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", data}}}};
}

// The names of a page's records, in their order.
inline QStringList namesOf(const std::vector<Course>& courses)
{
    QStringList names;
    for (const Course& course : courses) {
        names << course.displayName;
    }
    return names;
}

inline QStringList namesOf(const std::vector<Guideline>& guidelines)
{
    QStringList names;
    for (const Guideline& guideline : guidelines) {
        names << guideline.name;
    }
    return names;
}

inline QStringList namesOf(const std::vector<Template>& templates)
{
    QStringList names;
    for (const Template& entry : templates) {
        names << entry.name;
    }
    return names;
}

class LibraryTest : public ::testing::Test {
protected:
    LibraryTest()
    {
        partnerId = bed.signIn();
        box = await(store->openBox(BoxNames::library, BoxContent::Personal)).value();
        local = std::make_shared<LibraryLocalDataSourceImpl>(box, clock);
        repository = std::make_shared<LibraryRepositoryImpl>(remote, local);
    }

    standin::RecordStore& records() { return bed.standin.server().records(); }

    // What the box holds under the key: the value, or null when it holds nothing.
    Json held(const QString& key)
    {
        const auto value = await(box->get(key));
        return value && *value ? **value : Json();
    }

    // The ids of the records of a cached list, in their stored order.
    std::vector<qint64> heldIds(const QString& key)
    {
        std::vector<qint64> ids;
        for (const Json& record : held(key)) {
            ids.push_back(record.at("id").get<qint64>());
        }
        return ids;
    }

    // Runs the check with the server off the network, so only the cache can answer.
    template <class Check>
    void offline(Check&& check)
    {
        bed.standin.stop();
        check();
        bed.standin.start();
    }

    BusTestbed bed;
    qint64 partnerId = 0;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Box> box;
    std::shared_ptr<LibraryLocalDataSourceImpl> local;
    std::shared_ptr<LibraryRemoteDataSourceImpl> remote = std::make_shared<LibraryRemoteDataSourceImpl>(bed.service);
    std::shared_ptr<LibraryRepositoryImpl> repository;
};

// The failure a read ended with; an unexpected "(succeeded)" failure when it did not fail.
template <class T>
Failure failureIn(const Result<T>& result)
{
    return result ? Failure{FailureKind::Unexpected, QStringLiteral("(succeeded)")} : result.error();
}

} // namespace velmora::test
