#include "core/services/research/utils/auth_context.h"

#include "core/services/secure_storage/secure_storage_service.h"

#include <QSettings>

#include <optional>

namespace velmora {

namespace {

// The language saved by the user ("app_locale"); a language shown without saving does not count.
std::optional<QString> savedAppLocale()
{
    const QVariant value = QSettings().value(QStringLiteral("app_locale"));
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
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
