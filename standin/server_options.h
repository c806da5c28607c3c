#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace velmora::standin {

// How one stand-in runs. The command line fills it; tests use it to make a throwaway server.
struct ServerOptions {
    // Where the database, the signing key and the sent mail live. Created when missing.
    QString dataDir;
    // The private key file that signs tokens; empty means "signing_key.pem" in the data folder.
    // Tests share one key between their throwaway servers, since a 4096-bit key takes a while to make.
    QString signingKeyFile;
    // The only database name the sign-in routes accept.
    std::string dbName = "velmora";
    // Cost of the password hash (scrypt N = 2^cost). Tests lower it to stay fast.
    int passwordHashCost = 15;
    // Lifetime of a session token, in seconds.
    int sessionLifetimeSeconds = 3600;
    // The client id that the test OAuth endpoints accept.
    std::string oauthClientId = "velmora-desktop";
    // The pause between two of the assistant's notices while it answers. Tests shorten it.
    int assistantStepMs = 400;
    // How many bytes of uploaded files (attachments and documents sent for a word count) the server
    // keeps for one person. Tests lower it to reach it quickly.
    std::int64_t uploadQuotaBytes = std::int64_t(200) * 1024 * 1024;
    // The messages of the second demo person's long assistant conversation (for benchmarks).
    int longChannelMessages = 10'000;
};

} // namespace velmora::standin
