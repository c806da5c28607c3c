#pragma once

#include "core/utils/json.h"

#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace velmora {

// A local file sent as one part of a multipart form; the part carries the last component of the path
// as its file name.
struct MultipartFile {
    QString path;
};

// The params of one server call, members in order. A JSON call sends the members as one JSON object; a
// multipart call sends one part per member, where a member may also be a file or a list of files.
class ApiParams {
public:
    using Value = std::variant<Json, MultipartFile, std::vector<MultipartFile>>;
    using Member = std::pair<QString, Value>;

    ApiParams() = default;
    // The members of a JSON object, in its order. Anything but an object or null is refused.
    // Implicit, so a JSON object can be passed wherever params are expected.
    ApiParams(const Json& object);

    ApiParams& add(QString key, Value value);

    const std::vector<Member>& members() const { return members_; }
    bool hasFiles() const;
    // The members as one JSON object; throws std::invalid_argument when a member is a file.
    Json toJson() const;

private:
    std::vector<Member> members_;
};

} // namespace velmora
