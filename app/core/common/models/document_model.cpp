/*
 * Converts a document's description between JSON and `Document`; the file's content is not part of
 * it. Id, name, size and the processed flag are required.
 */
#include "core/common/models/document_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Document DocumentModel::fromJson(const Json& json)
{
    expectMap(json, "document");
    // Only the MIME type may be missing, and it then stays none instead of being replaced by a
    // default type.
    return Document{.id = required<qint64>(json, "id"),
                    .name = required<QString>(json, "name"),
                    .fileSize = required<qint64>(json, "file_size"),
                    .mimetype = optional<QString>(json, "mimetype"),
                    .processed = required<bool>(json, "processed")};
}

Json DocumentModel::toJson(const Document& record)
{
    return Json{{"id", record.id},
                {"name", record.name},
                {"file_size", record.fileSize},
                {"mimetype", record.mimetype},
                {"processed", record.processed}};
}

} // namespace velmora
