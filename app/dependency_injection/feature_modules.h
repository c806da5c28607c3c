#pragma once

// The feature modules, one file each. Adding a feature is a new file with its entry, and one line in
// featureEntries() (init_dependencies.cpp) at its place in the start-up order.

#include "dependency_injection/feature_entry.h"

namespace velmora {

FeatureEntry authFeature();
FeatureEntry libraryFeature();
FeatureEntry projectFeature();
FeatureEntry serviceFeature();
FeatureEntry scholarshipFeature();
FeatureEntry paymentFeature();
FeatureEntry chatFeature();
FeatureEntry notificationFeature();
FeatureEntry homeFeature();
FeatureEntry settingsFeature();

} // namespace velmora
