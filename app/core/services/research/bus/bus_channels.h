#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace velmora {

class BusChannels;

// One holder's want of some bus channels: they stay wanted until the subscription is cancelled or
// goes. It may outlive the set it was taken from. Move-only; an empty one wants nothing.
class BusSubscription {
public:
    BusSubscription() = default;
    BusSubscription(BusSubscription&& other) noexcept;
    BusSubscription& operator=(BusSubscription&& other) noexcept;
    BusSubscription(const BusSubscription&) = delete;
    BusSubscription& operator=(const BusSubscription&) = delete;
    ~BusSubscription();

    // Gives the channels up now; later calls do nothing.
    void cancel();

private:
    friend class BusChannels;
    struct Wanted;
    BusSubscription(std::weak_ptr<Wanted> wanted, quint64 id) : wanted_(std::move(wanted)), id_(id) {}

    std::weak_ptr<Wanted> wanted_;
    quint64 id_ = 0;
};

// The bus channels the application wants heard: every channel of the live subscriptions, each
// once. A "subscribe" frame replaces what the connection hears, so each one carries this whole set.
class BusChannels {
public:
    // `changed` is called each time the set changes (not when a subscription adds only channels
    // that were wanted already, nor when one goes whose channels others still want).
    explicit BusChannels(std::function<void()> changed);

    [[nodiscard]] BusSubscription add(const QStringList& channels);

    // Sorted, each channel once.
    QStringList wanted() const;

private:
    std::shared_ptr<BusSubscription::Wanted> wanted_;
};

} // namespace velmora
