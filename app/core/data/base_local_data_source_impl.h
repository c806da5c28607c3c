/*
 * Implements the slug records on top of a shared Box and a Clock, as a base for a feature's own
 * data source. Its calls go to the box, and a derived class reaches that same box through box(),
 * so the feature's records and the slug keys share one set of keys and one clear count.
 */
#pragma once

#include "core/data/base_local_data_source.h"
#include "core/data/box.h"
#include "core/utils/clock.h"

#include <memory>

namespace velmora {

// Virtual inheritance gives a feature class a single BaseLocalDataSource, so the methods
// overridden here also satisfy the feature's interface; with two separate bases that interface
// would stay abstract.
class BaseLocalDataSourceImpl : public virtual BaseLocalDataSource {
public:
    explicit BaseLocalDataSourceImpl(std::shared_ptr<Box> box, std::shared_ptr<const Clock> clock = systemClock());

    QCoro::Task<Result<std::optional<Json>>> get(QString key) override;
    QCoro::Task<Result<void>> set(QString key, Json value, bool hash = false) override;
    QCoro::Task<Result<void>> setlastDomain(QString slug, Json query) override;
    QCoro::Task<Result<bool>> doesDomainExist(QString slug, Json domain) override;
    QCoro::Task<Result<void>> setLastOffset(QString slug, qint64 offset) override;
    QCoro::Task<Result<qint64>> getLastOffset(QString slug) override;
    QCoro::Task<Result<void>> setLastUpdate(QString slug, qint64 millis) override;
    QCoro::Task<Result<bool>> forceRemote(QString slug) override;

    QCoro::Task<Result<CachedSlug>> readSlug(QString slug, std::vector<QString> keys) override;
    KeyedLock::Acquire lockSlug(QString slug) override;
    quint64 generation() const override { return box_->generation(); }
    Result<void> recordFetch(BoxBatch& batch, const QString& slug, const Json& query) const override;
    QCoro::Task<Result<void>> write(BoxBatch batch) override;

protected:
    // The feature's own keys (its records) live in the same box.
    Box& box() const { return *box_; }

private:
    // Dereferenced without a check, so a null box must not be passed in.
    std::shared_ptr<Box> box_;
    // Stamps each recorded fetch and later judges its age, so both times are on the same scale.
    std::shared_ptr<const Clock> clock_;
};

} // namespace velmora
