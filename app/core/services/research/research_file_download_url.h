#pragma once

#include <QString>

namespace velmora {

// One downloadable server file: the file field of one record.
struct ResearchFileDownloadUrl {
    qint64 id = 0;
    QString model;
    QString field;
    // The record's own access token (a chat attachment shared in a channel has one): sent with the
    // session's token, so a file shared with the person opens even where their session alone
    // would not. Empty for most files.
    QString accessToken;
};

} // namespace velmora
