/*
 * Copies a query into key-ordered JSON, rejects numbers JSON cannot write, then hashes the compact
 * UTF-8 dump. Array order still counts, so [1,2] and [2,1] hash differently. Both rejections come
 * back as Cache failures.
 */
#include "core/data/generate_hash.h"

#include <QCryptographicHash>

#include <cmath>

namespace velmora {

namespace {

bool hasJsonForm(const nlohmann::json& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!hasJsonForm(element)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Result<QString> generateHash(const Json& query)
{
    // nlohmann::json keeps object members in a std::map: ordered by key, byte by byte, at every depth.
    const nlohmann::json canonical = query;
    // Checked before the dump because dump() writes NaN and infinity as null without throwing:
    // {"a":NaN} would share the hash of {"a":null}.
    if (!hasJsonForm(canonical)) {
        return fail(FailureKind::Cache, QStringLiteral("The query holds a number that has no JSON form"));
    }
    std::string text;
    try {
        text = canonical.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return fail(FailureKind::Cache, QStringLiteral("The query holds a text that is not valid UTF-8"));
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Sha256).toHex());
}

} // namespace velmora
