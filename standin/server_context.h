#pragma once

#include "clock.h"
#include "server_options.h"

namespace velmora::standin {

class BusHub;
class SqliteDatabase;

// What every route family may use. StandinServer owns all of it and outlives every route.
// The record engine adds its record store here.
struct ServerContext {
    const ServerOptions& options;
    Clock& clock;
    SqliteDatabase& database; // the stand-in's one database file, "standin.sqlite" in the data folder
    BusHub& bus;
};

} // namespace velmora::standin
