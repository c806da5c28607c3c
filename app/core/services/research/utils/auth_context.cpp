#include "core/services/research/utils/auth_context.h"

#include "core/common/providers/preferences.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include <optional>

namespace velmora {

namespace {

// The language saved by the user ("app_locale"); a language shown without saving does not count,
// and neither does a stored value that is not a text.
std::optional<QString> savedAppLocale()
{
    const auto locale = Preferences::open()->text(preference_keys::appLocale);
    return locale ? *locale : std::nullopt;
}

Json fullLanguageCode(const std::optional<QString>& locale)
{
    if (locale == QStringLiteral("en")) {
        return "en_GB";
    }
    if (locale == QStringLiteral("fr")) {
        return "fr_FR";
    }
    return nullptr;
}

} // namespace

QCoro::Task<Json> authContext(SecureStorageService& storage)
{
    const auto session = co_await storage.getJsonSession();
    if (!session) {
        co_return Json::object();
    }
    const auto it = session->find("user_context");
    Json context = it != session->end() && it->is_object() ? *it : Json::object();
    context["lang"] = fullLanguageCode(savedAppLocale());
    co_return context;
}

} // namespace velmora
