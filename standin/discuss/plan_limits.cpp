/*
 * Works out a partner's plan, what it allows and what a request costs. planOf builds a Plan
 * snapshot from the store; the checks compare that snapshot with fixed rules and throw on refusal;
 * costOf gives the price, and spend takes a price from the snapshot's balance and writes the
 * result back. The checks leave the store untouched, so they can run before spend without side
 * effects.
 */
#include "discuss/plan_limits.h"

#include "records/record_store.h"
#include "rpc_error.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora::standin::plan_limits {

namespace {

// Higher plans get higher numbers so the checks can compare with "at least"; a slug other than
// "max" or "pro" ranks as free.
int rankOf(const std::string& slug)
{
    return slug == "max" ? 3 : slug == "pro" ? 2 : 1;
}

// Rounds to one decimal, then strips the zeros std::to_string pads with: 12.5 becomes "12.500000"
// and then "12.5", while 15 is cut to "15." and loses the dot too.
std::string points(double value)
{
    const double rounded = std::round(value * 10.0) / 10.0;
    std::string text = std::to_string(rounded);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

} // namespace

Plan planOf(const RecordStore& store, RecordId partnerId)
{
    std::optional<Json> newest;
    for (const Json& subscription : store.all("research.subscription")) {
        // Dates compare as text. Because of >=, of two active subscriptions with the same date the
        // one read later wins.
        if (member(subscription, "partner_id") == partnerId && member(subscription, "state") == "active"
            && (!newest || member(subscription, "create_date").get<std::string>()
                    >= member(*newest, "create_date").get<std::string>())) {
            newest = subscription;
        }
    }
    Plan plan;
    if (!newest) {
        return plan;
    }
    plan.subscriptionId = member(*newest, "id").get<RecordId>();
    const Json& remaining = member(*newest, "remaining_points");
    plan.points = remaining.is_number() ? remaining.get<double>() : 0.0;
    // When the package is not found or its slug is not text, the plan stays "free" but keeps its
    // subscription and points.
    const Json& packageId = member(*newest, "package_id");
    if (packageId.is_number_integer()) {
        if (const auto package = store.find("research.package", packageId.get<RecordId>())) {
            if (member(*package, "slug").is_string()) {
                plan.slug = member(*package, "slug").get<std::string>();
            }
        }
    }
    return plan;
}

bool hasProject(const RecordStore& store, RecordId partnerId)
{
    const auto projects = store.all("project.project");
    return std::any_of(projects.begin(), projects.end(),
                       [&](const Json& project) { return member(project, "partner_id") == partnerId; });
}

void checkAgent(const Plan& plan, const std::string& agentSlug, bool hasProject)
{
    // The plan is checked before the project, so a free partner asking for "nerith" hears about
    // the plan first.
    if (agentSlug != "chat" && rankOf(plan.slug) < rankOf("pro")) {
        throw rpc_errors::userError("The " + agentSlug + " agent needs at least a Pro plan. Upgrade your plan to use it.");
    }
    if (agentSlug == "nerith" && !hasProject) {
        throw rpc_errors::userError("The Nerith agent works on your research project: create a project first.");
    }
}

void checkReportCustomisation(const Plan& plan, const Json& config)
{
    const Json& tone = member(config, "report_tone");
    const Json& citation = member(config, "report_citation_style");
    // A setting that is not text counts as left at its default and needs no particular plan.
    const bool customised = (tone.is_string() && tone != "objective") || (citation.is_string() && citation != "APA");
    if (customised && rankOf(plan.slug) < rankOf("max")) {
        throw rpc_errors::userError("Report customization (tone and citation style) needs the Max plan.");
    }
}

void checkPaperAction(const Plan& plan, const std::string& action, std::size_t paperCount, bool hasProject)
{
    struct Rule {
        bool needsMax;
        std::size_t least;
        std::size_t most;
    };
    // Each rule holds whether Max is needed, then the least and most papers, both inclusive:
    // "compare" with 2 and 2 takes exactly two.
    static const std::map<std::string, Rule> rules = {
        {"summarize", {true, 1, 2}},
        {"compare", {true, 2, 2}},
        {"analyze", {true, 1, 3}},
        {"add_to_project", {false, 1, 100}},
        {"find_similar", {false, 1, 5}},
    };
    const auto rule = rules.find(action);
    if (rule == rules.end()) {
        throw rpc_errors::invalidParams("Unknown paper action \"" + action + "\".");
    }
    if (rule->second.needsMax && rankOf(plan.slug) < rankOf("max")) {
        throw rpc_errors::userError("Paper actions (summarize, compare, analyze) need the Max plan.");
    }
    if (action == "add_to_project" && !hasProject) {
        throw rpc_errors::userError("Create a research project before adding papers to it.");
    }
    if (paperCount < rule->second.least || paperCount > rule->second.most) {
        throw rpc_errors::userError("This paper action takes between " + std::to_string(rule->second.least) + " and "
                                    + std::to_string(rule->second.most) + " papers.");
    }
}

double costOf(const std::string& agentSlug, bool paperAction)
{
    // A paper action has one price whichever agent is named; otherwise an agent missing from the
    // table costs 1 point.
    if (paperAction) {
        return 15.0;
    }
    static const std::map<std::string, double> costs = {{"chat", 1.0}, {"search", 5.0}, {"research", 25.0}, {"nerith", 10.0}};
    const auto cost = costs.find(agentSlug);
    return cost == costs.end() ? 1.0 : cost->second;
}

double spend(RecordStore& store, const Plan& plan, double cost, const std::string& reason)
{
    // A balance equal to the cost is enough: 25 points for a "research" request leave 0.
    if (!plan.subscriptionId || plan.points < cost) {
        throw rpc_errors::userError("Not enough research points: this request needs " + points(cost) + " and you have "
                                    + points(plan.points) + ". Buy more points to continue.");
    }
    // Computed from the plan passed in, not from a fresh read, so the caller must hand over a
    // current planOf result.
    const double left = plan.points - cost;
    // The balance and its ledger entry belong together: 40 points less 25 stores 15 and an entry
    // of -25.
    store.transaction([&] {
        store.write("research.subscription", {*plan.subscriptionId}, {{"remaining_points", left}});
        store.create("research.points.transaction", {{"subscription_id", *plan.subscriptionId},
                                                     {"points", -cost}, // spent: below zero
                                                     {"reason", reason},
                                                     {"transaction_type", "decreased"}});
    });
    return left;
}

} // namespace velmora::standin::plan_limits
