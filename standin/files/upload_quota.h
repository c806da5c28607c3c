#pragma once

#include "records/record_types.h"

#include <cstdint>

namespace velmora::standin {

class SqliteDatabase;

// How much of the files one person uploaded (chat attachments and documents sent for a word count
// together) the server keeps, so one account cannot fill its disk. The server deletes no upload, so
// what a person keeps is what they have uploaded.
class UploadQuota {
public:
    // Creates its table when missing.
    UploadQuota(SqliteDatabase& database, std::int64_t bytesPerPerson);

    // Counts `bytes` more against the person's room (inside the caller's transaction, so an upload
    // that fails later gives them back); throws the server's user error, and counts nothing, when
    // they would pass the quota.
    void take(RecordId partnerId, std::int64_t bytes);

private:
    SqliteDatabase& database_;
    std::int64_t bytesPerPerson_;
};

} // namespace velmora::standin
