#pragma once

namespace velmora::standin {

class SqliteDatabase;

// The tables of sign-in secrets: password hashes, sessions, refresh tokens, codes, reset requests,
// sign-in failures and the test OAuth grants. Every secret is kept as a digest.
void createAccountTables(SqliteDatabase& database);

} // namespace velmora::standin
