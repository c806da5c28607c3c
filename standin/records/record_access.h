#pragma once

#include "http/caller.h"
#include "records/domain.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora::standin {

class FieldReader;
struct ModelDef;

// Who may read and write which records through the record call. Every model has one rule:
// readable by every signed-in user, owned by a partner (through a field path ending on the
// partner), the caller's own partner record, readable when the record it belongs to is, or readable
// by the partners listed on it (a discussion channel's members).
// Only the model and method pairs the application uses are served; anything else is refused
// with "Access Denied".
class RecordAccess {
public:
    // Whom a change of a record concerns: everybody, the one partner who owns it, or nobody
    // (records that no rule lets anyone read).
    struct Audience {
        enum class Kind { Everyone, Partner, Nobody } kind = Kind::Nobody;
        RecordId partnerId = 0;
    };

    explicit RecordAccess(Caller caller);

    static Audience audienceOf(const FieldReader& reader, const ModelDef& model, const Json& record);

    // The pairs served, for the documentation of the stand-in and its tests.
    static std::vector<std::pair<std::string, std::string>> allowedCalls();
    // Throws "Access Denied" unless the pair is served.
    static void checkCall(const std::string& model, const std::string& method);

    // The condition that limits a search to the records the caller may see.
    Domain searchDomain(const FieldReader& reader, const ModelDef& model) const;
    // Whether the caller may see the record (also for related records and file content).
    bool canRead(const FieldReader& reader, const ModelDef& model, const Json& record) const;

    // Checks the values of a save on records of the model and throws "Access Denied" unless every
    // change is allowed: on a course, only linking ([4, id]) or unlinking ([3, id]) the caller's own
    // partner in "favorite_partner_ids" and "viewed_partner_ids".
    void checkSave(const std::string& model, const Json& values) const;

    const Caller& caller() const { return caller_; }

private:
    Caller caller_;
};

} // namespace velmora::standin
