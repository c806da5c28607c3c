#include "standin_session.h"

#include "core/config/app_config.h"
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "async.h"
#include "standin_fixture.h"

#include <memory>

namespace velmora::test {

void storeDemoSession(const StandinFixture& standin)
{
    auto config = std::make_shared<AppConfig>();
    // Address, database and public key all come from the same fixture, because its tokens verify
    // only against its own key.
    config->load({{QString::fromLatin1(config_keys::kResearchErp), standin.baseUrl().toString()},
                  {QString::fromLatin1(config_keys::kDatabase), QString::fromStdString(standin.databaseName())},
                  {QString::fromLatin1(config_keys::kTokenVerificationKey), QString::fromUtf8(standin.publicKeyPem())}},
                 QString());
    const auto storage = std::make_shared<SecureStorageService>(std::make_shared<KeychainSecureStore>());
    const auto research = ResearchService::initialise({config, storage, nullptr});
    LoginParams login{QStringLiteral("amara@velmora.test"), Secret(QStringLiteral("Velmora-demo-2024"))};
    await(research->authClient().login(std::move(login)));
    // Reading the session back turns a missing keychain entry into an immediate abort here.
    if (!await(storage->getSession())) {
        qFatal("the session was not stored: is a Secret Service running (with-secret-service)?");
    }
}

} // namespace velmora::test
