#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The scholarship alert subscription as the wizard fills it. Its answers go to the server in this
// order, an unanswered one as null; the server checks them.
struct ScholarshipSubscriptionForm {
    // A number text from 0 to 4.
    std::optional<QString> gpa;
    // "IELTS", "TOEFL", "PTE", "Other" or "None".
    std::optional<QString> englishProficiency;
    QString notes;
    // "undergraduate", "master" or "ph.D".
    std::optional<QString> studyLevel;
    // The ids of the countries the person wishes to study in.
    std::vector<qint64> countryIds;
    // "fully-funded", "partially-funded" or "all".
    std::optional<QString> scholarshipType;
};

struct UserSubscribeParams {
    ScholarshipSubscriptionForm form;
};

} // namespace velmora
