#pragma once

#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace velmora {

// Why a secure-store operation failed. A transient failure (the store was locked or its service did
// not answer in time) may succeed when tried again; a permanent one will not.
class SecureStoreError : public std::runtime_error {
public:
    enum class Kind { Transient, Permanent };

    SecureStoreError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind(kind) {}

    Kind kind;
};

// The operating system's secure credential store: text values under keys, for this application only.
// Every operation completes asynchronously; operations are carried out in the order they were started.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The value under key, or nothing when none is stored. Throws SecureStoreError.
    virtual QCoro::Task<std::optional<Secret>> read(QString key) = 0;

    // Stores the value under key, replacing any earlier one. Throws SecureStoreError.
    virtual QCoro::Task<void> write(QString key, Secret value) = 0;

    // Removes the value under key; removing a key that holds nothing succeeds. Throws SecureStoreError.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace velmora
