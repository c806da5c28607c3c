#pragma once

#include "core/common/entity/configuration.h"
#include "core/state/state_holder.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class AppConfigurationState : public StateBase {};

class AppConfigurationInitial final : public AppConfigurationState {};

class AppConfigurationLoading final : public AppConfigurationState {};

// The user's server configurations as received, with the three entries the screens read. An entry
// the server did not send is there all the same, with id 0 and no value.
class AppConfigurationLoaded final : public AppConfigurationState {
public:
    AppConfigurationLoaded(std::vector<Configuration> configurations, Configuration package,
                           Configuration researchPoints, Configuration project)
        : configurations(std::move(configurations)),
          package(std::move(package)),
          researchPoints(std::move(researchPoints)),
          project(std::move(project))
    {
    }

    // The slug of the user's point package; none when the value is not a text.
    std::optional<QString> packageSlug() const;
    // The user's point balance, written as a number or as a text holding one; none otherwise.
    std::optional<double> researchPointsBalance() const;
    // True when the project value is a map whose "count" is above 0.
    bool hasProject() const;

    const std::vector<Configuration> configurations;
    const Configuration package;
    const Configuration researchPoints;
    const Configuration project;
};

class AppConfigurationError final : public AppConfigurationState {};

} // namespace velmora
