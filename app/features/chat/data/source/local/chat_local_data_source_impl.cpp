/*
 * Keeps chat channels in a key-value box, through callbacks that the box runs with a reader. Read
 * callbacks collect into a shared ChannelsRead; write callbacks work out a BoxBatch from what is
 * stored and return it for one transaction. Both list loaders go through readChannelList, and both
 * message writers end in mergeMessages. ChatMessagePages decides how a channel and its messages
 * are laid out, and records found in the older single-record form are rewritten right after a
 * load.
 */
#include "features/chat/data/source/local/chat_local_data_source_impl.h"

#include "core/common/models/chat_channel_model.h"
#include "core/common/models/message_model.h"
#include "core/data/generate_hash.h"
#include "core/utils/json_reading.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"
#include "features/chat/data/source/local/chat_message_pages.h"

#include <QLoggingCategory>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

namespace velmora {

Q_LOGGING_CATEGORY(lcChatCache, "velmora.chat.cache")

namespace {

// A write of the chat box, run on its worker in one transaction.
using Change = std::function<BoxBatch(const BoxReader&)>;

// A missing or non-array list gives no ids, and entries that are not integers are skipped: [4,
// "x", 9] yields 4 and 9.
std::vector<qint64> idsIn(const std::optional<Json>& list)
{
    std::vector<qint64> ids;
    if (list && list->is_array()) {
        for (const Json& id : *list) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<qint64>());
            }
        }
    }
    return ids;
}

// What a read of cached channels found: the channels it could read, whether one it looked for could not
// be, and those still kept in one record.
struct ChannelsRead {
    std::vector<ChatChannel> channels;
    // One missing or unreadable channel sets this, which is enough for loadWholeChannelList to
    // answer none.
    bool skipped = false;
    // Holds ids of channels that also converted successfully, so an unreadable record is never
    // queued for rewriting.
    std::vector<qint64> inOneRecord;
};

// Reads one stored channel with its pages (on the box's worker). A channel that cannot be read is left
// out, and logged: the others are still there.
void readChannel(qint64 id, const BoxReader& reader, ChannelsRead& read)
{
    const QString key = ChatLocalDbKeys::channel(id);
    std::optional<Json> stored = reader(key);
    if (!stored) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] A listed channel is missing: " + key;
        read.skipped = true;
        return;
    }
    // Must be worked out before the next step, which moves the stored record away.
    const bool inOneRecord = ChatMessagePages::holdsMessages(*stored);
    try {
        // If reading the pages or converting throws, push_back is never reached, so the channels
        // gathered so far stay intact.
        read.channels.push_back(ChatChannelModel::fromJson(ChatMessagePages::read(id, std::move(*stored), reader)));
    } catch (const std::exception& error) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] A cached channel cannot be read (" + key + "): "
                + QString::fromUtf8(error.what());
        read.skipped = true;
        return;
    }
    if (inOneRecord) {
        read.inOneRecord.push_back(id);
    }
}

// The channels' JSON forms, made on the caller's thread; the box's worker lays them out.
std::vector<std::pair<qint64, Json>> jsonFormsOf(const std::vector<ChatChannel>& channels)
{
    std::vector<std::pair<qint64, Json>> forms;
    forms.reserve(channels.size());
    for (const ChatChannel& channel : channels) {
        forms.emplace_back(channel.id, ChatChannelModel::toJson(channel));
    }
    return forms;
}

} // namespace

QCoro::Task<std::vector<ChatChannel>> ChatLocalDataSourceImpl::loadChannels()
{
    // Drops the whole flag, so a list with gaps is returned just like a complete one;
    // loadWholeChannelList is the call that tells them apart.
    co_return (co_await readChannelList()).channels;
}

QCoro::Task<std::optional<std::vector<ChatChannel>>> ChatLocalDataSourceImpl::loadWholeChannelList()
{
    ChannelList read = co_await readChannelList();
    // An empty cache still counts as whole and returns an empty vector; none is kept for a gap or
    // a failed read.
    if (!read.whole) {
        co_return std::nullopt;
    }
    co_return std::move(read.channels);
}

QCoro::Task<ChatLocalDataSourceImpl::ChannelList> ChatLocalDataSourceImpl::readChannelList()
{
    // The callback fills this and the coroutine reads it after the await, so both share ownership.
    // A std::function also needs copyable captures, and its copies must all point at the same
    // result.
    auto read = std::make_shared<ChannelsRead>();
    // Made outside the co_await expression: g++ 12 destroys a lambda's captures there twice.
    std::function<void(const BoxReader&)> reading = [read](const BoxReader& reader) {
        for (const qint64 id : idsIn(reader(ChatLocalDbKeys::channels()))) {
            readChannel(id, reader, *read);
        }
    };
    const auto done = co_await box().read(std::move(reading));
    if (!done) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] The channels cannot be read: " + done.error().message;
        // The default ChannelList has whole set to false, so a failed read is not taken for an
        // empty cache.
        co_return ChannelList();
    }
    // Runs after the read has finished, and its failure is only logged, so the channels already
    // read are returned either way.
    co_await migrateToPages(std::move(read->inOneRecord));
    ChannelList list;
    list.channels = std::move(read->channels);
    list.whole = !read->skipped;
    co_return list;
}

QCoro::Task<std::optional<ChatChannel>> ChatLocalDataSourceImpl::loadChannel(qint64 channelId)
{
    auto read = std::make_shared<ChannelsRead>();
    std::function<void(const BoxReader&)> reading = [read, channelId](const BoxReader& reader) {
        // Looks the channel up by its own key without consulting the id list. Checking first lets
        // an uncached channel return none without the missing-channel warning that readChannel
        // would log.
        if (reader(ChatLocalDbKeys::channel(channelId))) {
            readChannel(channelId, reader, *read);
        }
    };
    const auto done = co_await box().read(std::move(reading));
    if (!done) {
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] The channel cannot be read: " + done.error().message;
        co_return std::nullopt;
    }
    co_await migrateToPages(std::move(read->inOneRecord));
    if (read->channels.empty()) {
        co_return std::nullopt;
    }
    co_return std::move(read->channels.front());
}

QCoro::Task<> ChatLocalDataSourceImpl::migrateToPages(std::vector<qint64> channelIds)
{
    if (channelIds.empty()) {
        co_return;
    }
    // The earlier read is over by now, so each record is read again inside the transaction. One
    // that has since been removed or already paged is skipped, which keeps a newer write from
    // being overwritten by an old copy.
    Change change = [channelIds](const BoxReader& reader) {
        BoxBatch batch;
        for (const qint64 id : channelIds) {
            std::optional<Json> stored = reader(ChatLocalDbKeys::channel(id));
            if (stored && ChatMessagePages::holdsMessages(*stored)) {
                ChatMessagePages::put(batch, id, std::move(*stored), std::nullopt);
            }
        }
        return batch;
    };
    const auto moved = co_await box().transact(std::move(change));
    if (!moved) {
        // The channels stay readable as they are; the next write of each lays it out again.
        qCWarning(lcChatCache).noquote() << "[ChatLocalDataSource] Cached channels could not be paged: " + moved.error().message;
    }
}

QCoro::Task<bool> ChatLocalDataSourceImpl::isChannelFullLoad()
{
    const auto flag = co_await box().get(ChatLocalDbKeys::channelFullLoad());
    // Three layers are checked in turn: the read succeeded, the key exists, and the value is true.
    // Anything else counts as not fully loaded.
    co_return flag && *flag && **flag == true;
}

QCoro::Task<Result<void>> ChatLocalDataSourceImpl::uploadChannels(std::vector<ChatChannel> channels)
{
    // The forms are converted here on the calling side, and the lambda is mutable because it moves
    // them into the batch, so one run uses them up.
    Change change = [forms = jsonFormsOf(channels)](const BoxReader& reader) mutable {
        BoxBatch batch;
        const std::vector<qint64> previous = idsIn(reader(ChatLocalDbKeys::channels()));
        Json ids = Json::array();
        std::unordered_set<qint64> kept;
        for (auto& [id, form] : forms) {
            // A repeated id is listed once, at its first position. Uploading 5, 8, 5 over a cached
            // list of 8, 2 gives the list 5, 8, and channel 2 is removed below; both forms of 5
            // are put, the later one last.
            if (kept.insert(id).second) {
                ids.push_back(id);
            }
            ChatMessagePages::put(batch, id, std::move(form), reader(ChatLocalDbKeys::channel(id)));
        }
        // Channels that dropped out of the list are removed along with it; otherwise their records
        // would linger and loadChannel would still find them.
        for (const qint64 id : previous) {
            if (!kept.contains(id)) {
                ChatMessagePages::remove(batch, id, reader(ChatLocalDbKeys::channel(id)));
            }
        }
        batch.put(ChatLocalDbKeys::channels(), std::move(ids));
        // Written in the same batch as the list, so the flag cannot claim a full load for a list
        // that was not stored.
        batch.put(ChatLocalDbKeys::channelFullLoad(), true);
        return batch;
    };
    co_return co_await box().transact(std::move(change));
}

QCoro::Task<Result<void>> ChatLocalDataSourceImpl::putChannels(std::vector<ChatChannel> channels)
{
    Change change = [forms = jsonFormsOf(channels)](const BoxReader& reader) mutable {
        BoxBatch batch;
        std::vector<qint64> ids = idsIn(reader(ChatLocalDbKeys::channels()));
        for (auto& [id, form] : forms) {
            // Known ids keep their place and new ones go to the end: with 5, 8 cached, putting 8
            // and 3 gives 5, 8, 3.
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            }
            ChatMessagePages::put(batch, id, std::move(form), reader(ChatLocalDbKeys::channel(id)));
        }
        batch.put(ChatLocalDbKeys::channels(), Json(ids));
        // Cleared even when no id was new, so after a single-channel fetch only another
        // uploadChannels sets it again.
        batch.put(ChatLocalDbKeys::channelFullLoad(), false);
        return batch;
    };
    co_return co_await box().transact(std::move(change));
}

QCoro::Task<Result<ChatLocalDataSource::Merge>> ChatLocalDataSourceImpl::updateChannelMessages(
    qint64 channelId, std::vector<Message> messages, bool messagesLoaded)
{
    // Not a coroutine itself: it hands on the task of mergeMessages, whose frame owns the moved
    // arguments. Passing no hash leaves the stored query hash untouched.
    return mergeMessages(channelId, std::move(messages), messagesLoaded, std::nullopt);
}

QCoro::Task<Result<ChatLocalDataSource::Merge>> ChatLocalDataSourceImpl::putMessagePage(qint64 channelId,
                                                                                        std::vector<Message> page, Json query)
{
    // Hashing comes before any write, so a query that cannot be hashed returns its error with the
    // page unsaved.
    const auto hash = generateHash(query);
    if (!hash) {
        co_return std::unexpected(hash.error());
    }
    co_return co_await mergeMessages(channelId, std::move(page), true, *hash);
}

QCoro::Task<Result<ChatLocalDataSource::Merge>> ChatLocalDataSourceImpl::mergeMessages(
    qint64 channelId, std::vector<Message> messages, bool messagesLoaded, std::optional<QString> queryHash)
{
    // The transaction reports just success or failure, so whether the channel was cached comes
    // back through this shared flag.
    auto found = std::make_shared<bool>(false);
    Change change = [channelId, given = json::arrayOf(messages, MessageModel::toJson), messagesLoaded,
                     queryHash = std::move(queryHash), found](const BoxReader& reader) {
        BoxBatch batch;
        *found = ChatMessagePages::merge(batch, channelId, given, messagesLoaded, reader);
        // A hash without its channel would make doesMessageDomainExist report a query as answered
        // when its messages were never stored.
        if (*found && queryHash) {
            batch.put(ChatLocalDbKeys::lastMessageDomainKey(channelId), *queryHash);
        }
        return batch;
    };
    const auto merged = co_await box().transact(std::move(change));
    if (!merged) {
        qCWarning(lcChatCache).noquote() << "[DEBUG] Fail to save channel messages: " + merged.error().message;
        co_return std::unexpected(merged.error());
    }
    // An uncached channel is a successful result, not an error; ChatDBSyncService relies on that
    // difference to decide whether to fetch.
    co_return *found ? Merge::merged : Merge::channelNotCached;
}

QCoro::Task<bool> ChatLocalDataSourceImpl::doesMessageDomainExist(Json query, QString key)
{
    // A failed read, an absent key, a value that is not a string or a query that cannot be hashed
    // all give false, so true needs an actual match of the two hashes.
    const auto stored = co_await box().get(std::move(key));
    const auto hash = generateHash(query);
    co_return stored && *stored && hash && (**stored).is_string()
        && QString::fromStdString((**stored).get<std::string>()) == *hash;
}

} // namespace velmora
