/*
 * Creates the SQLite tables that sign-in, password resets and the test OAuth provider work on,
 * where time limits are stored as absolute times and spent or revoked entries are flagged.
 */
#include "accounts/account_schema.h"

#include "storage/sqlite_database.h"

namespace velmora::standin {

void createAccountTables(SqliteDatabase& database)
{
    // IF NOT EXISTS lets this run on a database that already has the tables, but a column changed
    // here does not reach an existing table. With email as its key, auth_codes holds one code per
    // address, whatever the purpose. UNIQUE on oauth_uid still admits many accounts without one,
    // since SQLite treats NULLs as distinct. auth_code_sends and auth_signin_failures have no key,
    // so repeated events for one address each get a row.
    database.exec(R"sql(
CREATE TABLE IF NOT EXISTS auth_credentials (
    uid INTEGER PRIMARY KEY,
    login TEXT NOT NULL UNIQUE,
    password_hash TEXT,
    verified INTEGER NOT NULL DEFAULT 0,
    oauth_uid TEXT UNIQUE
);
CREATE TABLE IF NOT EXISTS auth_sessions (
    sid TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    created_at REAL NOT NULL,
    revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS auth_refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    sid TEXT NOT NULL,
    expires_at REAL NOT NULL,
    used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS auth_codes (
    email TEXT PRIMARY KEY,
    purpose TEXT NOT NULL,
    code_hash TEXT NOT NULL,
    expires_at REAL NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS auth_code_sends (
    email TEXT NOT NULL,
    sent_at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS auth_password_resets (
    token_hash TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    expires_at REAL NOT NULL,
    confirmed INTEGER NOT NULL DEFAULT 0,
    used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS auth_signin_failures (
    login TEXT NOT NULL,
    failed_at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS oauth_grants (
    code_hash TEXT PRIMARY KEY,
    client_id TEXT NOT NULL,
    redirect_uri TEXT NOT NULL,
    code_challenge TEXT NOT NULL,
    email TEXT NOT NULL,
    name TEXT NOT NULL,
    expires_at REAL NOT NULL,
    used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS oauth_access_tokens (
    token_hash TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    name TEXT NOT NULL,
    subject TEXT NOT NULL,
    expires_at REAL NOT NULL
);
)sql");
}

} // namespace velmora::standin
