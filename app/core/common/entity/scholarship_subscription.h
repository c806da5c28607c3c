#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The user's scholarship alert subscription; every member is unset until the user fills it in.
struct ScholarshipSubscription {
    std::optional<qint64> id;
    std::optional<double> gpa;
    std::optional<QString> englishProficiency;
    std::optional<QString> studyLevel;
    std::optional<QString> scholarshipType;
    std::optional<std::vector<qint64>> countryIds; // where the user wishes to study
    std::optional<std::vector<qint64>> studyFieldIds;
    std::optional<bool> active;
    std::optional<QDateTime> dateSubscribed;
};

} // namespace velmora
