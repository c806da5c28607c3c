/*
 * Plain value objects that carry a screen's request to ProjectBloc, which has one operation per
 * concrete event type and copies fields from the event into the use case's parameters. Every field
 * is const, so a request can't change while its operation runs. The constructors check nothing:
 * ids and JSON arrive as the screen gave them.
 */
#pragma once

#include "core/state/operation_id.h"
#include "core/utils/json.h"

#include <QtGlobal>

namespace velmora {

// What a project screen asks of ProjectBloc.
class ProjectEvent : public EventBase {};

class ProjectCreate final : public ProjectEvent {
public:
    // Inside the initializer's parentheses, data means the parameter, which hides the field of the
    // same name.
    explicit ProjectCreate(Json data) : data(std::move(data)) {}
    const Json data;
};

class ProjectUpdate final : public ProjectEvent {
public:
    ProjectUpdate(qint64 id, Json data) : id(id), data(std::move(data)) {}
    const qint64 id;
    const Json data; // the changed fields only
};

// The lookup goes by partner, not by project id, and the resulting states do not repeat partnerId.
class ProjectGet final : public ProjectEvent {
public:
    ProjectGet(qint64 partnerId, bool forceRemote) : partnerId(partnerId), forceRemote(forceRemote) {}
    const qint64 partnerId;
    const bool forceRemote;
};

// The tasks of one milestone's board; its states carry the milestone, so an answer that comes late
// is never taken for another milestone's tasks.
class ProjectGetTasks final : public ProjectEvent {
public:
    ProjectGetTasks(qint64 milestoneId, Json domain, int offset, int limit, bool forceRemote)
        : milestoneId(milestoneId), domain(std::move(domain)), offset(offset), limit(limit), forceRemote(forceRemote)
    {
    }
    // Repeated in the states but not passed to the use case: domain is what goes into the query,
    // so both must mean the same milestone.
    const qint64 milestoneId;
    const Json domain;
    const int offset;
    const int limit;
    const bool forceRemote;
};

class ProjectTaskUpdate final : public ProjectEvent {
public:
    ProjectTaskUpdate(qint64 id, Json data) : id(id), data(std::move(data)) {}
    const qint64 id;
    const Json data;
};

class ProjectTaskCreate final : public ProjectEvent {
public:
    explicit ProjectTaskCreate(Json data) : data(std::move(data)) {}
    const Json data;
};

class ProjectMarkMilestoneComplete final : public ProjectEvent {
public:
    explicit ProjectMarkMilestoneComplete(qint64 id) : id(id) {}
    const qint64 id;
};

class ProjectGetArticles final : public ProjectEvent {
public:
    ProjectGetArticles(Json domain, int offset, int limit, bool forceRemote)
        : domain(std::move(domain)), offset(offset), limit(limit), forceRemote(forceRemote)
    {
    }
    const Json domain;
    const int offset;
    const int limit;
    const bool forceRemote;
};

} // namespace velmora
