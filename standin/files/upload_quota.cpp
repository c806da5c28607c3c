/*
 * Keeps one running total of uploaded bytes per partner in the database, and checks and raises it
 * in one transaction.
 */
#include "files/upload_quota.h"

#include "rpc_error.h"
#include "storage/sqlite_database.h"

#include <string>

namespace velmora::standin {

UploadQuota::UploadQuota(SqliteDatabase& database, std::int64_t bytesPerPerson)
    : database_(database), bytesPerPerson_(bytesPerPerson)
{
    database_.exec("CREATE TABLE IF NOT EXISTS upload_usage (partner_id INTEGER PRIMARY KEY, bytes INTEGER NOT NULL)");
}

void UploadQuota::take(RecordId partnerId, std::int64_t bytes)
{
    database_.transaction([&] {
        auto row = database_.query("SELECT bytes FROM upload_usage WHERE partner_id = ?", partnerId);
        const std::int64_t used = row.step() ? row.integer(0) : 0;
        // Subtracting avoids the overflow that used + bytes could meet. An exact fit passes: with
        // 1000 allowed and 900 used, 100 is taken and 101 throws.
        if (bytes > bytesPerPerson_ - used) {
            throw rpc_errors::userError("This upload would take your files past the "
                                        + std::to_string(bytesPerPerson_ / (1024 * 1024))
                                        + " MB the server keeps for each person.");
        }
        // The first upload inserts the row; later ones add to the stored bytes.
        database_.run("INSERT INTO upload_usage (partner_id, bytes) VALUES (?1, ?2) "
                      "ON CONFLICT (partner_id) DO UPDATE SET bytes = bytes + ?2",
                      partnerId, bytes);
    });
}

} // namespace velmora::standin
