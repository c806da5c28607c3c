#pragma once

#include "clock.h"
#include "server_options.h"

namespace velmora::standin {

class BusHub;
class RecordStore;
class SqliteDatabase;
class UploadQuota;

// What every route family may use. StandinServer owns all of it and outlives every route.
struct ServerContext {
    const ServerOptions& options;
    Clock& clock;
    SqliteDatabase& database; // the stand-in's one database file, "standin.sqlite" in the data folder
    BusHub& bus;
    RecordStore& records; // the records of every model, in the same database
    UploadQuota& uploads; // what each person may still upload
};

} // namespace velmora::standin
