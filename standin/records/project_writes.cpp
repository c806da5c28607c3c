/*
 * Checks and stores the writes on research projects, their milestones, tasks, objectives and
 * questions. A write first settles who owns the record, refuses unknown keys, turns the request's
 * values into their stored form, and then changes the store inside a transaction. The private
 * helpers throw on bad input, so the code after them works with checked values. Milestones form a
 * chain ordered by deadline: creating a project lays it out, and milestoneCanBeCompleted() walks
 * it to decide whether one may be closed.
 */
#include "records/project_writes.h"

#include "records/record_store.h"
#include "rpc_error.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <tuple>

namespace velmora::standin {

namespace {

constexpr std::array kProjectTypes = {"phd_thesis", "md_thesis", "master_thesis", "undergraduate_project", "other"};
constexpr std::array kTaskStates = {"01_in_progress", "02_changes_requested", "03_approved", "1_done", "1_canceled"};
constexpr std::array kPriorities = {"0", "1"};
constexpr const char* kOpenState = "01_in_progress";
constexpr const char* kDoneState = "1_done";

// The first member of a relational command; applyNameCommands() refuses other numbers.
constexpr int kClearCommand = 5;
constexpr int kCreateCommand = 0;
constexpr int kUpdateCommand = 1;
constexpr int kDeleteCommand = 2;

Json answer(bool verdict)
{
    return {{"data", verdict}};
}

template <std::size_t N>
bool oneOf(const std::array<const char*, N>& allowed, const Json& value)
{
    // The value must be a string: the number 1 is refused where "1" is allowed.
    return value.is_string()
        && std::any_of(allowed.begin(), allowed.end(), [&](const char* entry) { return value == entry; });
}

bool isBlank(const std::string& text)
{
    // QString trims Unicode white space too, so a title made of no-break spaces alone counts as
    // blank.
    return QString::fromStdString(text).trimmed().isEmpty();
}

// Refuses every key the route does not take: a careful server changes nothing it was not meant to.
void onlyKeys(const Json& data, std::initializer_list<std::string_view> allowed)
{
    // This must come before the loop: null has no items, so it would pass as data without a single
    // wrong key.
    if (!data.is_object()) {
        throw rpc_errors::invalidParams("\"data\" must be an object");
    }
    for (const auto& [key, value] : data.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw rpc_errors::invalidParams("The field \"" + key + "\" cannot be set here.");
        }
    }
}

// Gives a malformed id its own error. Callers pass the result on to the ownership checks, where a
// well-formed id that is not the caller's is refused as access denied. A real such as 3.0 is
// refused as well.
RecordId idFrom(const Json& id)
{
    if (!id.is_number_integer()) {
        throw rpc_errors::invalidParams("\"id\" must be an integer");
    }
    return id.get<RecordId>();
}

bool present(const Json& data, const char* key)
{
    // A key sent as null counts as left out, unlike with a bare contains().
    return data.contains(key) && !data.at(key).is_null();
}

// A title the person typed: a text with something in it besides blanks.
std::string titleFrom(const Json& value, const std::string& refusal)
{
    if (!value.is_string() || isBlank(value.get<std::string>())) {
        throw rpc_errors::userError(refusal);
    }
    // The blanks are trimmed for the check alone; the title is stored as typed, so " Thesis "
    // keeps its spaces.
    return value.get<std::string>();
}

// A free text that may be left empty; stored as the server stores an empty field, false.
Json textFrom(const Json& value, const char* key)
{
    if (isEmptyValue(value)) {
        return false;
    }
    if (!value.is_string()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a text.");
    }
    return value;
}

// A calendar date "YYYY-MM-DD"; none for an empty value (null, false or the empty text).
std::optional<QDate> dateFrom(const Json& value, const char* key)
{
    if (isEmptyValue(value)) {
        return std::nullopt;
    }
    const QDate date = value.is_string() ? QDate::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate)
                                         : QDate();
    // Qt's ISO parsing can accept a date followed by a time, so "2025-03-01T10:00" is refused by
    // its length. The order of the two tests matters: a value that is no string has given an
    // invalid date, so the string is not read from it.
    if (!date.isValid() || value.get<std::string>().size() != 10) {
        throw rpc_errors::userError(std::string("The field \"") + key + "\" must be a date (YYYY-MM-DD).");
    }
    return date;
}

Json dateValue(const std::optional<QDate>& date)
{
    // The counterpart of dateFrom(): no date is stored as false, like an empty text.
    return date ? Json(date->toString(Qt::ISODate).toStdString()) : Json(false);
}

// The person's texts for a list of objectives or questions: every entry a text with something in it.
std::vector<std::string> namesFrom(const Json& value, const char* key, const std::string& refusal)
{
    // Null and false both mean no entries, so an optional list may be left out. One blank entry
    // refuses the whole list.
    if (value.is_null() || value == false) {
        return {};
    }
    if (!value.is_array()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a list of texts.");
    }
    std::vector<std::string> names;
    for (const auto& entry : value) {
        names.push_back(titleFrom(entry, refusal));
    }
    return names;
}

// The record of the model whose owning project belongs to the caller; anything else (another
// person's, or no record at all) is refused alike, so ids of others cannot be probed.
Json ownedProject(const RecordStore& store, const Caller& caller, RecordId id)
{
    // The owner is read from the stored project, not from the request. The caller gets a copy,
    // which does not follow later writes.
    const auto project = store.find("project.project", id);
    if (!project || member(*project, "partner_id") != caller.partnerId) {
        throw rpc_errors::accessDenied();
    }
    return *project;
}

// Follows the part's project_id and leaves the owner check to ownedProject(), then returns the
// part itself. A part without a project has no owner to compare and is refused like a missing one.
Json ownedPart(const RecordStore& store, const Caller& caller, const std::string& model, const Json& id)
{
    const auto record = id.is_number_integer() ? store.find(model, id.get<RecordId>()) : std::nullopt;
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function.
    const Json& project = record ? member(*record, "project_id") : Json();
    if (!record || !project.is_number_integer()) {
        throw rpc_errors::accessDenied();
    }
    ownedProject(store, caller, project.get<RecordId>());
    return *record;
}

// Tells the owner's bus that the project changed (its counts, lists or fields).
void touchProject(RecordStore& store, RecordId project)
{
    store.write("project.project", {project}, Json::object());
}

// Applies "objective_ids" or "question_ids" commands to the project's records of the model.
void applyNameCommands(RecordStore& store, const std::string& model, RecordId project, const Json& commands,
                       const char* key, const std::string& refusal)
{
    if (!commands.is_array()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a list of commands.");
    }
    // The id comes from the request, so it must name a record of this very project. Without the
    // comparison a caller could rename or delete the objectives of somebody else by their ids. The
    // project id itself must have been checked before, as updateProject() does with
    // ownedProject().
    const auto ownId = [&](const Json& id) {
        const auto record = id.is_number_integer() ? store.find(model, id.get<RecordId>()) : std::nullopt;
        if (!record || member(*record, "project_id") != project) {
            throw rpc_errors::accessDenied();
        }
        return id.get<RecordId>();
    };
    // Commands take effect in the order sent: [[5, 0, 0], [0, 0, {"name": "A"}]] empties the list
    // and leaves A alone in it, while the reverse order would delete A again.
    for (const auto& command : commands) {
        // The test for an empty command guards command[0], which must not be read from an empty
        // array.
        if (!command.is_array() || command.empty() || !command[0].is_number_integer()) {
            throw rpc_errors::invalidParams(std::string("Every command of \"") + key + "\" must be a list.");
        }
        const int kind = command[0].get<int>();
        // Members left out become null. A null id is refused by ownId(), and null values fail the
        // is_object() tests below, so a short create or rename command ends in the last branch.
        const Json& id = command.size() > 1 ? command[1] : Json();
        const Json& values = command.size() > 2 ? command[2] : Json();
        if (kind == kClearCommand) {
            // The ids are gathered first and deleted in one call, so nothing is removed during the
            // walk over the records.
            RecordIds ids;
            for (const auto& record : store.all(model)) {
                if (member(record, "project_id") == project) {
                    ids.push_back(record.at("id").get<RecordId>());
                }
            }
            store.unlink(model, ids);
        } else if (kind == kCreateCommand && values.is_object()) {
            // With "name" as the single key let through, a command cannot set "project_id" and put
            // the record into another project.
            onlyKeys(values, {"name"});
            store.create(model, {{"name", titleFrom(member(values, "name"), refusal)}, {"project_id", project}});
        } else if (kind == kUpdateCommand && values.is_object()) {
            onlyKeys(values, {"name"});
            store.write(model, {ownId(id)}, {{"name", titleFrom(member(values, "name"), refusal)}});
        } else if (kind == kDeleteCommand) {
            store.unlink(model, {ownId(id)});
        } else {
            throw rpc_errors::invalidParams(std::string("A command of \"") + key + "\" is not understood.");
        }
    }
}

// The first plan of a new project: four phases over its timeline, named in the caller's language.
void planMilestones(RecordStore& store, const Caller& caller, RecordId project, const QDate& start, const QDate& end)
{
    struct Phase {
        const char* english;
        const char* french;
        int percent; // of the whole timeline
    };
    constexpr std::array phases = {
        Phase{"Proposal and literature review", "Proposition et revue de littérature", 20},
        Phase{"Methodology and data collection", "Méthodologie et collecte des données", 35},
        Phase{"Analysis", "Analyse", 25},
        Phase{"Writing and submission", "Rédaction et soumission", 20},
    };
    // The prefix covers regional codes such as "fr_CA"; other languages get the English names.
    const bool french = std::string_view(caller.lang).starts_with("fr");
    // A project that starts and ends on one day gives 0 here, and its four phases all fall on that
    // day.
    const qint64 days = start.daysTo(end);
    int elapsed = 0;
    QDate phaseStart = start;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        elapsed += phases[i].percent;
        // The percentages are summed before they are applied, so rounding does not pile up from
        // phase to phase. Over 10 days the sums 20, 55 and 80 give offsets 2, 5 (5.5 cut down) and
        // 8, and the last phase takes the end date itself. The multiplication must come before the
        // division: 20 / 100 in integers would be 0.
        const QDate phaseEnd = i + 1 == phases.size() ? end : start.addDays(days * elapsed / 100);
        store.create("project.milestone", {{"name", french ? phases[i].french : phases[i].english},
                                           {"project_id", project},
                                           {"deadline", dateValue(phaseEnd)},
                                           {"start_date", dateValue(phaseStart)},
                                           {"end_date", dateValue(phaseEnd)},
                                           {"is_reached", false}});
        // Neighbouring phases share a day: the next one starts on the deadline of the one before,
        // so the plan has no gaps.
        phaseStart = phaseEnd;
    }
}

// Milestones of a project in plan order: by deadline, those without one last, then by id.
std::vector<Json> milestonesOf(const RecordStore& store, const Json& project)
{
    std::vector<Json> milestones;
    for (auto& milestone : store.all("project.milestone")) {
        if (member(milestone, "project_id") == project) {
            milestones.push_back(std::move(milestone));
        }
    }
    const auto key = [](const Json& milestone) {
        const Json& deadline = member(milestone, "deadline");
        // An empty deadline is stored as false, so a string with something in it is what counts as
        // dated.
        const bool dated = deadline.is_string() && !deadline.get_ref<const std::string&>().empty();
        // False sorts before true, so !dated puts the dated ones first. ISO dates of equal width
        // compare correctly as text. A milestone 9 due "2025-03-01" has the key (false,
        // "2025-03-01", 9) and comes before an undated milestone 2 with (true, "", 2). The id
        // settles equal deadlines and keeps the order stable between calls.
        return std::tuple(!dated, dated ? deadline.get<std::string>() : std::string(), milestone.at("id").get<RecordId>());
    };
    std::sort(milestones.begin(), milestones.end(), [&](const Json& a, const Json& b) { return key(a) < key(b); });
    return milestones;
}

} // namespace

Json createProject(RecordStore& store, const Caller& caller, const Json& data)
{
    onlyKeys(data, {"type", "name", "description", "objectives", "questions", "supervisor", "timeline"});
    // member() is read after onlyKeys() has made sure that data is an object.
    const std::string name = titleFrom(member(data, "name"), "The project needs a title.");
    if (!oneOf(kProjectTypes, member(data, "type"))) {
        throw rpc_errors::userError("Choose one of the project types.");
    }
    const auto objectives = namesFrom(member(data, "objectives"), "objectives", "An objective cannot be empty.");
    const auto questions = namesFrom(member(data, "questions"), "questions", "A research question cannot be empty.");
    const Json& timeline = member(data, "timeline");
    if (!timeline.is_array() || timeline.size() != 2) {
        throw rpc_errors::userError("The timeline needs a start and an end date.");
    }
    const auto start = dateFrom(timeline[0], "timeline");
    const auto end = dateFrom(timeline[1], "timeline");
    // dateFrom() has already thrown for a malformed date; what is caught here is a date sent as
    // null, false or an empty text.
    if (!start || !end) {
        throw rpc_errors::userError("The timeline needs a start and an end date.");
    }
    // Equal dates pass, so a project of a single day is allowed.
    if (*end < *start) {
        throw rpc_errors::userError("The project cannot end before it starts.");
    }
    // The project comes first, because the objectives, questions and milestones store the id that
    // create() returns.
    store.transaction([&] {
        // The owner is the caller's partner, and a "partner_id" in the request was refused by
        // onlyKeys(). The two free texts are checked while these values are built, so a wrong type
        // throws before create() is called.
        const RecordId project = store.create("project.project",
                                              {{"name", name},
                                               {"partner_id", caller.partnerId},
                                               {"type", member(data, "type")},
                                               {"description", textFrom(member(data, "description"), "description")},
                                               {"supervisor", textFrom(member(data, "supervisor"), "supervisor")},
                                               {"date_start", dateValue(start)},
                                               {"date", dateValue(end)}});
        for (const auto& objective : objectives) {
            store.create("project.objective", {{"name", objective}, {"project_id", project}});
        }
        for (const auto& question : questions) {
            store.create("project.question", {{"name", question}, {"project_id", project}});
        }
        planMilestones(store, caller, project, *start, *end);
    });
    return answer(true);
}

Json updateProject(RecordStore& store, const Caller& caller, const Json& id, const Json& data)
{
    // The owner is checked before the data is looked at, so a foreign project gives access denied
    // whatever else the request holds.
    const Json project = ownedProject(store, caller, idFrom(id));
    const RecordId projectId = project.at("id").get<RecordId>();
    onlyKeys(data, {"name", "description", "supervisor", "type", "date_start", "date", "objective_ids", "question_ids"});
    if (data.empty()) {
        throw rpc_errors::userError("Nothing to update.");
    }
    // Collects just the fields that were sent, and the others keep their stored values. The tests
    // use contains(), so null counts as sent: it clears a description, supervisor or date, but is
    // refused as a name or type.
    Json values = Json::object();
    if (data.contains("name")) {
        values["name"] = titleFrom(data.at("name"), "The project needs a title.");
    }
    for (const char* key : {"description", "supervisor"}) {
        if (data.contains(key)) {
            values[key] = textFrom(data.at(key), key);
        }
    }
    if (data.contains("type")) {
        if (!oneOf(kProjectTypes, data.at("type"))) {
            throw rpc_errors::userError("Choose one of the project types.");
        }
        values["type"] = data.at("type");
    }
    for (const char* key : {"date_start", "date"}) {
        if (data.contains(key)) {
            values[key] = dateValue(dateFrom(data.at(key), key));
        }
    }
    store.transaction([&] {
        // Here present() is used instead, so a null list of commands leaves the objectives alone;
        // emptying them takes a clear command.
        if (present(data, "objective_ids")) {
            applyNameCommands(store, "project.objective", projectId, data.at("objective_ids"), "objective_ids",
                              "An objective cannot be empty.");
        }
        if (present(data, "question_ids")) {
            applyNameCommands(store, "project.question", projectId, data.at("question_ids"), "question_ids",
                              "A research question cannot be empty.");
        }
        // Written even when values is empty, as after a request with nothing but "objective_ids".
        // This write then does the work of touchProject(), which is why no separate call follows.
        store.write("project.project", {projectId}, values);
    });
    return answer(true);
}

Json createTask(RecordStore& store, const Caller& caller, const Json& data)
{
    onlyKeys(data, {"title", "name", "description", "date_deadline", "priority", "sub_tasks", "milestone_id"});
    // The milestone settles both the ownership and the project of the new task; the request cannot
    // name a project, since onlyKeys() refuses that key.
    const Json milestone = ownedPart(store, caller, "project.milestone", member(data, "milestone_id"));
    // "name" wins when both are sent; "title" is used when "name" is missing or null.
    const Json& title = present(data, "name") ? data.at("name") : member(data, "title");
    const std::string name = titleFrom(title, "The task needs a title.");
    // A priority left out or null becomes "0"; other values must match the list exactly.
    const Json priority = present(data, "priority") ? data.at("priority") : Json("0");
    if (!oneOf(kPriorities, priority)) {
        throw rpc_errors::userError("The priority must be \"0\" (low) or \"1\" (high).");
    }
    const auto deadline = dateFrom(member(data, "date_deadline"), "date_deadline");
    const auto subTasks = namesFrom(member(data, "sub_tasks"), "sub_tasks", "A sub-task needs a title.");
    const Json project = milestone.at("project_id");
    store.transaction([&] {
        const RecordId task = store.create("project.task",
                                           {{"name", name},
                                            {"description", textFrom(member(data, "description"), "description")},
                                            {"project_id", project},
                                            {"milestone_id", milestone.at("id")},
                                            {"parent_id", false},
                                            {"date_deadline", dateValue(deadline)},
                                            {"priority", priority},
                                            {"state", kOpenState}});
        // Sub-tasks are tasks of their own, tied to the first by parent_id, so that one must be
        // created before them. They share its project and milestone but start without a deadline
        // and with low priority, whatever the parent has. The shared milestone also lets
        // markMilestoneComplete() find and close them.
        for (const auto& subTask : subTasks) {
            store.create("project.task", {{"name", subTask},
                                          {"project_id", project},
                                          {"milestone_id", milestone.at("id")},
                                          {"parent_id", task},
                                          {"date_deadline", false},
                                          {"priority", "0"},
                                          {"state", kOpenState}});
        }
        touchProject(store, project.get<RecordId>());
    });
    return answer(true);
}

Json updateTask(RecordStore& store, const Caller& caller, const Json& id, const Json& data)
{
    // idFrom() runs first, so an id that is no integer is reported as such; ownedPart() alone
    // would answer access denied.
    const Json task = ownedPart(store, caller, "project.task", Json(idFrom(id)));
    onlyKeys(data, {"name", "description", "date_deadline", "priority", "state"});
    if (data.empty()) {
        throw rpc_errors::userError("Nothing to update.");
    }
    // As in updateProject(), a field that was not sent stays as stored, and an empty description
    // or deadline clears the stored one.
    Json values = Json::object();
    if (data.contains("name")) {
        values["name"] = titleFrom(data.at("name"), "The task needs a title.");
    }
    if (data.contains("description")) {
        values["description"] = textFrom(data.at("description"), "description");
    }
    if (data.contains("date_deadline")) {
        values["date_deadline"] = dateValue(dateFrom(data.at("date_deadline"), "date_deadline"));
    }
    if (data.contains("priority")) {
        if (!oneOf(kPriorities, data.at("priority"))) {
            throw rpc_errors::userError("The priority must be \"0\" (low) or \"1\" (high).");
        }
        values["priority"] = data.at("priority");
    }
    if (data.contains("state")) {
        if (!oneOf(kTaskStates, data.at("state"))) {
            throw rpc_errors::userError("Unknown task state.");
        }
        values["state"] = data.at("state");
    }
    store.transaction([&] {
        store.write("project.task", {task.at("id").get<RecordId>()}, values);
        // ownedPart() has made sure that project_id is an integer, so this conversion cannot meet
        // another type.
        touchProject(store, task.at("project_id").get<RecordId>());
    });
    return answer(true);
}

Json markMilestoneComplete(RecordStore& store, const Caller& caller, const Json& id)
{
    const Json milestone = ownedPart(store, caller, "project.milestone", Json(idFrom(id)));
    // A milestone that is not ready is no error: the answer is false and nothing is written. A
    // foreign or malformed id has already thrown above.
    if (!milestoneCanBeCompleted(store, milestone)) {
        return answer(false);
    }
    store.transaction([&] {
        RecordIds open;
        for (const auto& task : store.all("project.task")) {
            const Json& state = member(task, "state");
            // Cancelled tasks keep their state instead of turning into done ones.
            if (member(task, "milestone_id") == milestone.at("id") && state != kDoneState && state != "1_canceled") {
                open.push_back(task.at("id").get<RecordId>());
            }
        }
        // With no open task left, the milestone is still marked reached and just this write is
        // skipped.
        if (!open.empty()) {
            store.write("project.task", open, {{"state", kDoneState}});
        }
        store.write("project.milestone", {milestone.at("id").get<RecordId>()}, {{"is_reached", true}});
        touchProject(store, milestone.at("project_id").get<RecordId>());
    });
    return answer(true);
}

bool milestoneCanBeCompleted(const RecordStore& store, const Json& milestone)
{
    if (member(milestone, "is_reached") == true) {
        return false;
    }
    // Walks the project's milestones in plan order and stops at the one asked about, so later ones
    // have no say. With A reached and B and C open, B gives true, while C gives false because the
    // walk meets B first. Undated milestones sort last and so wait for all dated ones.
    for (const auto& earlier : milestonesOf(store, member(milestone, "project_id"))) {
        if (earlier.at("id") == milestone.at("id")) {
            return true;
        }
        // Comparing with true makes a missing or null flag count as not reached.
        if (member(earlier, "is_reached") != true) {
            return false;
        }
    }
    // Comes into play when the milestone is not in its project's list and the listed ones are all
    // reached.
    return true;
}

} // namespace velmora::standin
