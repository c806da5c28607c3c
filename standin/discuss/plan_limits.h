#pragma once

// What a person's plan lets them do with the assistant, checked on the server: the screens check
// the same rules first, but a client that skips them is refused here with a clear message.

#include "records/record_types.h"

#include <optional>
#include <string>

namespace velmora::standin {

class RecordStore;

struct Plan {
    std::string slug = "free";                 // "free", "pro" or "max"
    std::optional<RecordId> subscriptionId;    // the active subscription that holds the points
    double points = 0.0;                       // the points left on it
};

namespace plan_limits {

// The partner's active plan; the free plan with no points when they have none.
Plan planOf(const RecordStore& store, RecordId partnerId);
bool hasProject(const RecordStore& store, RecordId partnerId);

// Each throws the server's user error, naming what is refused and why.
// Only the chat agent is free; the paper finder also needs a research project.
void checkAgent(const Plan& plan, const std::string& agentSlug, bool hasProject);
// A tone other than "objective" or a citation style other than "APA" needs the max plan.
void checkReportCustomisation(const Plan& plan, const Json& config);
// Summaries, comparisons and analyses of papers need the max plan (at most 2, 2 and 3 papers, and a
// comparison at least 2); adding papers to the project needs a project and takes at most 100.
void checkPaperAction(const Plan& plan, const std::string& action, std::size_t paperCount, bool hasProject);

// The points a request to the agent costs.
double costOf(const std::string& agentSlug, bool paperAction);
// Takes the points from the plan's subscription with a transaction of the reason; refuses when the
// balance would go below zero. Returns the balance left.
double spend(RecordStore& store, const Plan& plan, double points, const std::string& reason);

} // namespace plan_limits
} // namespace velmora::standin
