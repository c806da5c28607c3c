/*
 * Turns committed store changes into bus messages. One listener asks the access rules whom each
 * changed record concerns, skips records nobody may read, announces creates and writes one by one,
 * and gathers unlinked ids to send once the loop is done.
 */
#include "records/record_announcements.h"

#include "bus/bus_hub.h"
#include "records/field_reader.h"
#include "records/record_access.h"
#include "records/record_store.h"

#include <map>

namespace velmora::standin {

namespace {

// No partner stands for everybody. Nobody would come out the same way, so the caller has to drop
// such records first.
std::optional<std::int64_t> recipient(const RecordAccess::Audience& audience)
{
    if (audience.kind == RecordAccess::Audience::Kind::Partner) {
        return audience.partnerId;
    }
    return std::nullopt;
}

} // namespace

void announceRecordChanges(RecordStore& store, BusHub& bus)
{
    store.onChange([&store, &bus](const RecordChange& change) {
        const FieldReader reader(store, "en_US");
        const ModelDef* model = reader.findModel(change.model);
        if (!model) {
            return;
        }
        // Unlinked records are announced together, one frame per audience.
        std::map<std::optional<std::int64_t>, std::vector<std::int64_t>> unlinked;
        for (const auto& record : change.records) {
            const auto audience = RecordAccess::audienceOf(reader, *model, record);
            if (audience.kind == RecordAccess::Audience::Kind::Nobody) {
                continue;
            }
            const auto id = record.at("id").get<std::int64_t>();
            switch (change.operation) {
            case RecordOperation::Create:
                bus.announceCreate(change.model, id, recipient(audience));
                break;
            case RecordOperation::Write:
                bus.announceWrite(change.model, id, recipient(audience));
                break;
            case RecordOperation::Unlink:
                unlinked[recipient(audience)].push_back(id);
                break;
            }
        }
        // Unlinking 4, 5 and 6, where partner 9 owns 4 and 6 and everybody may read 5, sends [5]
        // to everybody and [4, 6] to partner 9.
        for (const auto& [partner, ids] : unlinked) {
            bus.announceUnlink(change.model, ids, partner);
        }
    });
}

} // namespace velmora::standin
