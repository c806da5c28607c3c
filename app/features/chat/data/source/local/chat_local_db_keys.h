#pragma once

#include <QString>

namespace velmora {

// The keys of the chat box ("chatBox").
struct ChatLocalDbKeys {
    // The ids of the cached channels, in the order of the last channel read.
    static QString channels() { return QStringLiteral("chat_channels"); }
    // True when the cached list came from a full channel-list read.
    static QString channelFullLoad() { return QStringLiteral("is_channel_full_load"); }
    // One cached channel's record, listing the pages of its loaded messages.
    static QString channel(qint64 id) { return QStringLiteral("chat_channel_%1").arg(id); }
    // One page of a cached channel's messages: a pushed message rewrites the record and one page.
    static QString messagePage(qint64 channelId, qint64 page) { return QStringLiteral("chat_channel_%1_page_%2").arg(channelId).arg(page); }
    // The hash of the last message query of the channel that the server answered.
    static QString lastMessageDomainKey(qint64 channelId) { return QStringLiteral("last_message_domain_%1").arg(channelId); }
};

} // namespace velmora
