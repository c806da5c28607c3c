/*
 * Reads typed answers out of the raw JSON values of a loaded configuration. A value of an
 * unexpected type gives no result, or false, instead of an exception.
 */
#include "core/common/cubits/app_configuration_state.h"

namespace velmora {

std::optional<QString> AppConfigurationLoaded::packageSlug() const
{
    if (!package.value.is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(package.value.get<std::string>());
}

std::optional<double> AppConfigurationLoaded::researchPointsBalance() const
{
    const Json& value = researchPoints.value;
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        bool ok = false;
        // " 12.5 " gives 12.5, while "12 points" leaves `ok` false and yields no balance.
        const double points = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) {
            return points;
        }
    }
    return std::nullopt;
}

bool AppConfigurationLoaded::hasProject() const
{
    // A value that is not a map takes the same end() path as a missing "count".
    const auto count = project.value.is_object() ? project.value.find("count") : project.value.end();
    return count != project.value.end() && count->is_number() && count->get<double>() > 0;
}

} // namespace velmora
