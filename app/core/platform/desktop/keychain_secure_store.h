#pragma once

#include "core/platform/secure_store.h"

#include <qt6keychain/keychain.h>

namespace velmora {

// The secure store over QtKeychain: the Secret Service on Linux, the Credential Manager on Windows.
// Its plain-text fallback is never enabled: without a keyring every operation fails instead.
class KeychainSecureStore final : public SecureStore {
public:
    // `service` names this application's entries in the keyring.
    explicit KeychainSecureStore(QString service = QStringLiteral("Velmora"));

    QCoro::Task<std::optional<Secret>> read(QString key) override;
    QCoro::Task<void> write(QString key, Secret value) override;
    QCoro::Task<void> remove(QString key) override;

    // Which keychain errors are worth another try: a locked collection or a backend that did not
    // answer (D-Bus, file access) may recover; no keyring, a refusal by the user or a missing
    // implementation will not.
    static SecureStoreError::Kind kindOf(QKeychain::Error error);

private:
    QString service_;
};

} // namespace velmora
