/*
 * Decides what a caller may call, search, read and save, and whom a record concerns. One table
 * gives each listed model a rule, which searchDomain() turns into a filter, canRead() applies to a
 * single record and audienceOf() follows to an owner. A second table lists the permitted pairs of
 * model and method for checkCall(), and checkSave() narrows the one save further. A model without
 * a rule cannot be searched or read, so a new searchable model needs a row in both tables.
 */
#include "records/record_access.h"

#include "records/field_reader.h"
#include "records/record_store.h"
#include "rpc_error.h"

#include <algorithm>
#include <array>
#include <map>

namespace velmora::standin {

namespace {

// How access to the records of one model is settled. The path stays empty for the kinds that do
// not use it.
struct Rule {
    enum class Kind { Everyone, OwnedBy, OwnPartner, PartOf, AttachedTo, MemberOf } kind;
    // OwnedBy: the path to the owning partner; PartOf: the many2one to the parent; MemberOf: the
    // many2many of the partners who belong to the record
    std::string path;
};

// Built once, on first use. The lookups in this file treat a model that is not found here as
// closed.
const std::map<std::string, Rule, std::less<>>& rules()
{
    using K = Rule::Kind;
    // The kind also decides whether a model can be searched by itself. A task reaches its owner by
    // the path "project_id.partner_id" under OwnedBy and is searchable; a milestone is PartOf its
    // project, so it can be read through the project but searchDomain() refuses it.
    static const std::map<std::string, Rule, std::less<>> table = {
        {"res.country", {K::Everyone, {}}},
        {"res.currency", {K::Everyone, {}}},
        {"academic.program", {K::Everyone, {}}},
        {"academic.study_field", {K::Everyone, {}}},
        {"res.partner", {K::OwnPartner, {}}},
        {"research.agent_type", {K::Everyone, {}}},
        {"research.llm", {K::Everyone, {}}},
        {"research.copilot.config", {K::OwnedBy, "partner_id"}},
        {"research.package", {K::Everyone, {}}},
        {"research.package.feature", {K::Everyone, {}}},
        {"research.subscription", {K::OwnedBy, "partner_id"}},
        {"research.points.transaction", {K::PartOf, "subscription_id"}},
        {"slide.channel", {K::Everyone, {}}},
        {"slide.channel.tag", {K::Everyone, {}}},
        {"slide.tag", {K::Everyone, {}}},
        {"slide.slide", {K::PartOf, "channel_id"}},
        {"research.template", {K::Everyone, {}}},
        {"research.template.category", {K::Everyone, {}}},
        {"academic.institute", {K::Everyone, {}}},
        {"product.template", {K::Everyone, {}}},
        {"product.product", {K::Everyone, {}}},
        {"sale.order", {K::OwnedBy, "partner_id"}},
        {"sale.order.line", {K::PartOf, "order_id"}},
        {"account.move", {K::OwnedBy, "partner_id"}},
        {"ir.attachment", {K::AttachedTo, {}}},
        {"payment.method", {K::Everyone, {}}},
        {"payment.transaction", {K::OwnedBy, "partner_id"}},
        {"project.project", {K::OwnedBy, "partner_id"}},
        {"project.milestone", {K::PartOf, "project_id"}},
        {"project.objective", {K::PartOf, "project_id"}},
        {"project.question", {K::PartOf, "project_id"}},
        {"project.task", {K::OwnedBy, "project_id.partner_id"}},
        {"project.article", {K::OwnedBy, "project_id.partner_id"}},
        {"discuss.channel", {K::MemberOf, "channel_partner_ids"}},
    };
    return table;
}

// The record searches and the one save the application makes.
const std::vector<std::pair<std::string, std::string>>& calls()
{
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"res.country", "web_search_read"},
        {"academic.program", "web_search_read"},
        {"academic.study_field", "web_search_read"},
        {"research.agent_type", "web_search_read"},
        {"research.llm", "web_search_read"},
        {"research.copilot.config", "web_search_read"},
        {"research.subscription", "web_search_read"},
        {"research.package", "web_search_read"},
        {"slide.channel", "web_search_read"},
        {"slide.channel", "web_save"},
        {"research.template", "web_search_read"},
        {"research.template.category", "web_search_read"},
        {"academic.institute", "web_search_read"},
        {"product.template", "web_search_read"},
        {"sale.order", "web_search_read"},
        {"payment.method", "web_search_read"},
        {"payment.transaction", "web_search_read"},
        {"project.project", "web_search_read"},
        {"project.task", "web_search_read"},
        {"project.article", "web_search_read"},
    };
    return table;
}

// The course fields a user may change, and only for their own partner.
constexpr std::array kCourseMarks = {"favorite_partner_ids", "viewed_partner_ids"};
constexpr int kLinkCommand = 4;
constexpr int kUnlinkCommand = 3;

// The partner id at the end of a path of many2one fields ("project_id.partner_id"), or 0.
RecordId ownerAlong(const FieldReader& reader, const ModelDef& model, const Json& record, std::string_view path)
{
    // Takes one step per call. For a task and "project_id.partner_id", the head "project_id"
    // fetches the project, and the call for the rest reads "partner_id" on it. A broken link on
    // the way gives 0.
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) {
        const Json id = reader.value(model, record, path);
        // value() gives false for an empty many2one, which becomes 0 here.
        return id.is_number_integer() ? id.get<RecordId>() : 0;
    }
    const std::string_view head = path.substr(0, dot);
    const auto related = reader.related(model, record, head);
    if (related.empty()) {
        return 0;
    }
    return ownerAlong(reader, reader.model(reader.field(model, head).comodel), related.front(), path.substr(dot + 1));
}

} // namespace

RecordAccess::RecordAccess(Caller caller) : caller_(std::move(caller)) {}

// Works from the record alone and does not look at caller_: it finds the partner a record belongs
// to, whoever made the change. Where no owner can be found, a default Audience is returned.
RecordAccess::Audience RecordAccess::audienceOf(const FieldReader& reader, const ModelDef& model, const Json& record)
{
    const auto rule = rules().find(model.name);
    if (rule == rules().end()) {
        return {};
    }
    const auto ownedBy = [](RecordId partner) {
        // Turns the 0 of ownerAlong() into the default Audience, so no record is addressed to a
        // partner 0.
        return partner == 0 ? Audience{} : Audience{Audience::Kind::Partner, partner};
    };
    switch (rule->second.kind) {
    case Rule::Kind::Everyone:
        return {Audience::Kind::Everyone, 0};
    case Rule::Kind::OwnedBy:
        return ownedBy(ownerAlong(reader, model, record, rule->second.path));
    case Rule::Kind::OwnPartner:
        return ownedBy(member(record, "id").get<RecordId>());
    case Rule::Kind::PartOf: {
        // A part has the audience of its parent, found by recursion: a points transaction leads to
        // its subscription, whose rule gives the partner.
        const auto parents = reader.related(model, record, rule->second.path);
        return parents.empty() ? Audience{}
                               : audienceOf(reader, reader.model(reader.field(model, rule->second.path).comodel), parents.front());
    }
    case Rule::Kind::MemberOf:
        return {}; // a discussion tells its members itself, with its own notices
    case Rule::Kind::AttachedTo: {
        const Json& owner = member(record, "res_model");
        const Json& ownerId = member(record, "res_id");
        // findModel() is used because it gives nullptr for an unknown name, where model() would
        // throw; res_model is stored data and may name a model the schema does not have.
        const ModelDef* ownerModel = owner.is_string() ? reader.findModel(owner.get<std::string>()) : nullptr;
        if (!ownerModel || !ownerId.is_number_integer()) {
            return {};
        }
        const auto found = reader.store().find(ownerModel->name, ownerId.get<RecordId>());
        return found ? audienceOf(reader, *ownerModel, *found) : Audience{};
    }
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> RecordAccess::allowedCalls()
{
    return calls();
}

void RecordAccess::checkCall(const std::string& model, const std::string& method)
{
    const auto& table = calls();
    // Model and method must match as a pair: "web_save" is listed for "slide.channel" and is
    // refused for the other models.
    if (std::find(table.begin(), table.end(), std::pair(model, method)) == table.end()) {
        throw rpc_errors::accessDenied();
    }
}

// Gives the filter for the caller's searches. Models that cannot be searched by themselves throw
// instead of giving an empty result.
Domain RecordAccess::searchDomain(const FieldReader& reader, const ModelDef& model) const
{
    const auto rule = rules().find(model.name);
    if (rule == rules().end()) {
        throw rpc_errors::accessDenied();
    }
    switch (rule->second.kind) {
    case Rule::Kind::Everyone:
        return Domain::any();
    case Rule::Kind::OwnedBy:
        // For partner 7 and a task this is [["project_id.partner_id", "=", 7]]; the dotted path is
        // left to the domain to follow.
        return Domain::parse(Json::array({Json::array({rule->second.path, "=", caller_.partnerId})}), reader, model);
    case Rule::Kind::OwnPartner:
        return Domain::parse(Json::array({Json::array({"id", "=", caller_.partnerId})}), reader, model);
    case Rule::Kind::PartOf:
    case Rule::Kind::AttachedTo:
    case Rule::Kind::MemberOf:
        break; // searched only through the record they belong to, or their own routes
    }
    throw rpc_errors::accessDenied();
}

bool RecordAccess::canRead(const FieldReader& reader, const ModelDef& model, const Json& record) const
{
    const auto rule = rules().find(model.name);
    if (rule == rules().end()) {
        return false;
    }
    switch (rule->second.kind) {
    case Rule::Kind::Everyone:
        return true;
    case Rule::Kind::OwnedBy:
    case Rule::Kind::OwnPartner:
        // Uses the search filter itself, so a single read and a search agree on what belongs to
        // the caller. The two kinds handled here are ones for which searchDomain() does not throw.
        return searchDomain(reader, model).matches(reader, model, record);
    case Rule::Kind::PartOf: {
        // Climbs to the parent and asks again under its rule: an order line is readable when its
        // order is. A part whose parent is not found is not readable.
        const auto parents = reader.related(model, record, rule->second.path);
        const ModelDef& parentModel = reader.model(reader.field(model, rule->second.path).comodel);
        return !parents.empty() && canRead(reader, parentModel, parents.front());
    }
    case Rule::Kind::MemberOf: {
        const Json& members = member(record, rule->second.path);
        // Membership is read from the stored list of partner ids; a record without such a list has
        // no members and stays closed.
        return members.is_array() && std::find(members.begin(), members.end(), Json(caller_.partnerId)) != members.end();
    }
    case Rule::Kind::AttachedTo: {
        // An attachment names its owner by model and id, and is as readable as that owner. Missing
        // or wrongly typed values, an unknown model and an owner that is not found all give false.
        const Json& owner = member(record, "res_model");
        const Json& ownerId = member(record, "res_id");
        if (!owner.is_string() || !ownerId.is_number_integer()) {
            return false;
        }
        const ModelDef* ownerModel = reader.findModel(owner.get<std::string>());
        if (!ownerModel) {
            return false;
        }
        const auto found = reader.store().find(ownerModel->name, ownerId.get<RecordId>());
        return found && canRead(reader, *ownerModel, *found);
    }
    }
    return false;
}

void RecordAccess::checkSave(const std::string& model, const Json& values) const
{
    // Empty values are refused too, so a save that passes names at least one field.
    if (model != "slide.channel" || !values.is_object() || values.empty()) {
        throw rpc_errors::accessDenied();
    }
    for (const auto& [field, commands] : values.items()) {
        // The field is a std::string, so it is compared with the table's entries by content and
        // not by pointer. An empty list of commands passes, as it holds nothing to link or unlink.
        if (std::find(kCourseMarks.begin(), kCourseMarks.end(), field) == kCourseMarks.end() || !commands.is_array()) {
            throw rpc_errors::accessDenied();
        }
        for (const auto& command : commands) {
            // [4, id] or [3, id], the server also taking a third, empty member.
            const bool wellFormed = command.is_array()
                && (command.size() == 2 || (command.size() == 3 && (isEmptyValue(command[2]) || command[2] == 0)))
                && command[0].is_number_integer() && command[1].is_number_integer();
            // wellFormed must stand first, since it guards the reading of command[0] and
            // command[1]. For partner 7, [4, 7] and [3, 7, 0] pass, while [4, 8] is refused for
            // the other partner and [5, 7] for its command. One refused command refuses the whole
            // save.
            const bool ownLinkOrUnlink = wellFormed && (command[0] == kLinkCommand || command[0] == kUnlinkCommand)
                && command[1] == caller_.partnerId;
            if (!ownLinkOrUnlink) {
                throw rpc_errors::accessDenied();
            }
        }
    }
}

} // namespace velmora::standin
