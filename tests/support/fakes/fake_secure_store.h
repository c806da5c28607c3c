#pragma once

#include "core/platform/secure_store.h"

#include <QHash>

#include <chrono>
#include <deque>
#include <vector>

namespace velmora::test {

// An in-memory secure store whose next operations can be made to fail, for the retry rule and for a
// machine without a keyring.
class FakeSecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<Secret>> read(QString key) override
    {
        begin();
        const auto it = values.constFind(key);
        co_return it == values.cend() ? std::nullopt : std::optional<Secret>(Secret(*it));
    }

    QCoro::Task<void> write(QString key, Secret value) override
    {
        begin();
        values.insert(key, value.reveal());
        co_return;
    }

    QCoro::Task<void> remove(QString key) override
    {
        begin();
        values.remove(key);
        co_return;
    }

    // Makes the next `count` operations fail with this kind.
    void failNext(int count, SecureStoreError::Kind kind)
    {
        for (int i = 0; i < count; ++i) {
            failures.emplace_back(kind, QStringLiteral("the keyring is locked"));
        }
    }

    // Makes every operation fail, as on a machine without a keyring.
    bool unavailable = false;

    QHash<QString, QString> values;
    std::deque<SecureStoreError> failures;
    std::vector<std::chrono::steady_clock::time_point> operationTimes;

private:
    void begin()
    {
        operationTimes.push_back(std::chrono::steady_clock::now());
        if (unavailable) {
            throw SecureStoreError(SecureStoreError::Kind::Transient,
                                   QStringLiteral("The name org.freedesktop.secrets was not provided"));
        }
        if (!failures.empty()) {
            SecureStoreError failure = failures.front();
            failures.pop_front();
            throw failure;
        }
    }
};

} // namespace velmora::test
