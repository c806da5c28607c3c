/*
 * Keeps in one box the records that tell whether a cached list may answer a query: the query's
 * hash, its offset and the time of the fetch, each under a key built from the slug. recordFetch
 * adds the three to a batch that write stores later, and readSlug reads them back together with
 * the caller's values. The other methods reach the same keys one at a time. Failures of hashing,
 * of reading the offset and of the box are returned to the caller.
 */
#include "core/data/base_local_data_source_impl.h"

#include "core/data/base_local_db_keys.h"
#include "core/data/generate_hash.h"
#include "core/utils/json_reading.h"

namespace velmora {

namespace {

// One hour, in the milliseconds that the clock and the stored times use.
constexpr qint64 kFreshForMs = 3'600'000;

// A stored offset or time; a value of another type reads as absent, so a damaged key costs one server
// fetch instead of failing every read of the list.
qint64 storedInteger(const std::optional<Json>& value)
{
    return value && json::Kind<qint64>::matches(*value) ? value->get<qint64>() : 0;
}

// Exactly an hour old still counts as fresh.
bool isFresh(qint64 lastUpdate, qint64 now)
{
    // With now at 10'000'000 the oldest time still fresh is 6'400'000. A missing time is read as 0
    // and so counts as old under any present-day clock.
    return lastUpdate >= now - kFreshForMs;
}

} // namespace

Result<qint64> queryOffset(const Json& query)
{
    return json::readJson([&] { return json::nullOr<qint64>(query, "offset", 0); });
}

BaseLocalDataSourceImpl::BaseLocalDataSourceImpl(std::shared_ptr<Box> box, std::shared_ptr<const Clock> clock)
    : box_(std::move(box)), clock_(std::move(clock))
{
}

// Nothing below touches the object after an await: each call keeps what it needs in locals.

QCoro::Task<Result<std::optional<Json>>> BaseLocalDataSourceImpl::get(QString key)
{
    return box_->get(std::move(key));
}

QCoro::Task<Result<void>> BaseLocalDataSourceImpl::set(QString key, Json value, bool hash)
{
    if (hash) {
        // Checked before hashing, so a list, a number or null is refused without touching the box.
        if (!value.is_object()) {
            co_return fail(FailureKind::Unexpected, QStringLiteral("Only a map can be stored as its hash"));
        }
        const auto digest = generateHash(value);
        if (!digest) {
            co_return std::unexpected(digest.error());
        }
        // The digest takes the place of the map, so the one write below serves both cases and the
        // map itself is not stored.
        value = *digest;
    }
    co_return co_await box_->set(std::move(key), std::move(value));
}

QCoro::Task<Result<void>> BaseLocalDataSourceImpl::setlastDomain(QString slug, Json query)
{
    // Passing true makes set store the digest, and also makes it refuse a query that is not a map.
    return set(BaseLocalDbKeys::lastDomain(slug), std::move(query), true);
}

QCoro::Task<Result<bool>> BaseLocalDataSourceImpl::doesDomainExist(QString slug, Json domain)
{
    const auto digest = generateHash(domain);
    if (!digest) {
        co_return std::unexpected(digest.error());
    }
    const auto stored = co_await box_->get(BaseLocalDbKeys::lastDomain(slug));
    if (!stored) {
        co_return std::unexpected(stored.error());
    }
    // A slug with no stored hash gives false and not an error, which sends the caller to the
    // server.
    co_return *stored && stored->value() == Json(*digest);
}

QCoro::Task<Result<void>> BaseLocalDataSourceImpl::setLastOffset(QString slug, qint64 offset)
{
    return box_->set(BaseLocalDbKeys::lastOffset(slug), offset);
}

QCoro::Task<Result<qint64>> BaseLocalDataSourceImpl::getLastOffset(QString slug)
{
    const auto stored = co_await box_->get(BaseLocalDbKeys::lastOffset(slug));
    if (!stored) {
        co_return std::unexpected(stored.error());
    }
    co_return storedInteger(*stored);
}

QCoro::Task<Result<void>> BaseLocalDataSourceImpl::setLastUpdate(QString slug, qint64 millis)
{
    return box_->set(BaseLocalDbKeys::lastUpdate(slug), millis);
}

QCoro::Task<Result<bool>> BaseLocalDataSourceImpl::forceRemote(QString slug)
{
    // Taken before the await, so clock_ is not needed after it; the age is measured from the call
    // and not from the moment the box answers.
    const qint64 now = clock_->currentMillis();
    const auto stored = co_await box_->get(BaseLocalDbKeys::lastUpdate(slug));
    if (!stored) {
        co_return std::unexpected(stored.error());
    }
    co_return !isFresh(storedInteger(*stored), now);
}

QCoro::Task<Result<CachedSlug>> BaseLocalDataSourceImpl::readSlug(QString slug, std::vector<QString> keys)
{
    const qint64 now = clock_->currentMillis();
    const QString domainKey = BaseLocalDbKeys::lastDomain(slug);
    const QString offsetKey = BaseLocalDbKeys::lastOffset(slug);
    const QString updateKey = BaseLocalDbKeys::lastUpdate(slug);
    // keys is this call's own copy and can be extended. The three added here are taken out of the
    // answer again below.
    keys.insert(keys.end(), {domainKey, offsetKey, updateKey});
    auto read = co_await box_->getMany(std::move(keys));
    if (!read) {
        co_return std::unexpected(read.error());
    }
    BoxValues& values = *read;
    // Moves a value out and erases its entry, or gives none for a missing key. What remains in
    // values is then the caller's part; a caller that asks for one of the three slug keys itself
    // will not find it there.
    const auto take = [&values](const QString& key) {
        std::optional<Json> value;
        if (const auto it = values.find(key); it != values.end()) {
            value = std::move(it->second);
            values.erase(it);
        }
        return value;
    };
    const std::optional<Json> hash = take(domainKey);
    CachedSlug cached;
    cached.lastOffset = storedInteger(take(offsetKey));
    cached.fresh = isFresh(storedInteger(take(updateKey)), now);
    // A stored hash that is not text is treated as if no query had been recorded.
    if (hash && hash->is_string()) {
        cached.queryHash = QString::fromStdString(hash->get<std::string>());
    }
    // This has to follow the three takes, which still search and shrink values.
    cached.values = std::move(values);
    co_return cached;
}

KeyedLock::Acquire BaseLocalDataSourceImpl::lockSlug(QString slug)
{
    return box_->exclusive(std::move(slug));
}

Result<void> BaseLocalDataSourceImpl::recordFetch(BoxBatch& batch, const QString& slug, const Json& query) const
{
    // The hash and the offset are both worked out before the first put, so a failure leaves the
    // batch as the caller passed it.
    const auto digest = generateHash(query);
    if (!digest) {
        return std::unexpected(digest.error());
    }
    const auto offset = queryOffset(query);
    if (!offset) {
        return std::unexpected(offset.error());
    }
    // For the slug "chats" the keys are chats_domain, chats_last_offset and chats_last_update.
    // They only join the batch here, so they are stored together with whatever records the caller
    // adds to it, and a list is not marked fresh without its contents.
    batch.put(BaseLocalDbKeys::lastDomain(slug), *digest);
    batch.put(BaseLocalDbKeys::lastOffset(slug), *offset);
    batch.put(BaseLocalDbKeys::lastUpdate(slug), clock_->currentMillis());
    return {};
}

QCoro::Task<Result<void>> BaseLocalDataSourceImpl::write(BoxBatch batch)
{
    return box_->write(std::move(batch));
}

} // namespace velmora
