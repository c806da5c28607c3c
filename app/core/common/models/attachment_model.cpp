/*
 * Converts attachments between JSON and their record. Both entry points run the same reader
 * template, one on a `Json` value and one on an element wrapped in `Fields`, so they follow the
 * same rules for each key.
 */
#include "core/common/models/attachment_model.h"

#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

template <class Node>
Attachment readAttachment(const Node& json)
{
    expectMap(json, "attachment");
    // Only `isVoice` and the access token have a fallback, false and the empty text; the other
    // keys are required.
    return Attachment{.id = required<qint64>(json, "id"),
                      .name = required<QString>(json, "name"),
                      .mimetype = required<QString>(json, "mimetype"),
                      .type = required<QString>(json, "type"),
                      .isVoice = typedOr<bool>(json, "isVoice", false),
                      .size = required<qint64>(json, "size"),
                      .checksum = required<QString>(json, "checksum"),
                      .accessToken = Secret(typedOr<QString>(json, "access_token", QString()))};
}

} // namespace

Attachment AttachmentModel::fromJson(const Json& json)
{
    return readAttachment(json);
}

Attachment AttachmentModel::fromElement(const json::Element& element)
{
    return readAttachment(Fields(element));
}

Json AttachmentModel::toJson(const Attachment& record)
{
    // The token sits in a `Secret` while in the record and has to be revealed here, so the JSON
    // carries the token itself.
    return Json{{"id", record.id},
                {"name", record.name},
                {"mimetype", record.mimetype},
                {"type", record.type},
                {"isVoice", record.isVoice},
                {"size", record.size},
                {"checksum", record.checksum},
                {"access_token", record.accessToken.reveal()}};
}

} // namespace velmora
