#pragma once

namespace velmora::standin {

class BusHub;
class RecordStore;

// Announces every record change of the store on the bus as the client's sync services expect:
// "<model>/create" and "<model>/write" with {"id": id} for each record, "<model>/unlink" with
// {"ids": [...]}. A change goes to the partner who owns the record, or to everybody for records
// every user may read; changes of records nobody may read are not announced.
void announceRecordChanges(RecordStore& store, BusHub& bus);

} // namespace velmora::standin
