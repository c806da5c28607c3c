/*
 * Keeps one table of channel lists by subscription id, owned by the channel set and only weakly
 * referenced from each subscription, so a subscription that outlives the set finds nothing to
 * change. Adding and cancelling both compare the merged channels before and after, and report only
 * a difference.
 */
#include "core/services/research/bus/bus_channels.h"

#include <set>

namespace velmora {

struct BusSubscription::Wanted {
    std::function<void()> changed;
    std::map<quint64, QStringList> bySubscription;
    quint64 lastId = 0;

    QStringList all() const
    {
        // Sorting makes two results comparable with != whatever order the lists came in.
        std::set<QString> channels;
        for (const auto& [id, list] : bySubscription) {
            channels.insert(list.begin(), list.end());
        }
        return QStringList(channels.begin(), channels.end());
    }
};

BusSubscription::BusSubscription(BusSubscription&& other) noexcept
    : wanted_(std::exchange(other.wanted_, {})), id_(std::exchange(other.id_, 0))
{
}

BusSubscription& BusSubscription::operator=(BusSubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        wanted_ = std::exchange(other.wanted_, {});
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

BusSubscription::~BusSubscription()
{
    cancel();
}

void BusSubscription::cancel()
{
    // Emptying the weak pointer first makes a repeated call, the destructor's included, return
    // early.
    const std::shared_ptr<Wanted> wanted = std::exchange(wanted_, {}).lock();
    if (!wanted) {
        return;
    }
    const QStringList before = wanted->all();
    wanted->bySubscription.erase(id_);
    // With lists {a, b} and {b}, cancelling the second leaves {a, b} and stays silent.
    if (wanted->all() != before && wanted->changed) {
        wanted->changed();
    }
}

BusChannels::BusChannels(std::function<void()> changed) : wanted_(std::make_shared<BusSubscription::Wanted>())
{
    wanted_->changed = std::move(changed);
}

BusSubscription BusChannels::add(const QStringList& channels)
{
    const QStringList before = wanted_->all();
    const quint64 id = ++wanted_->lastId;
    wanted_->bySubscription.emplace(id, channels);
    if (wanted_->all() != before && wanted_->changed) {
        wanted_->changed();
    }
    return BusSubscription(wanted_, id);
}

QStringList BusChannels::wanted() const
{
    return wanted_->all();
}

} // namespace velmora
