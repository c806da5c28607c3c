#pragma once

#include "records/record_types.h"

namespace velmora::standin {

class RecordStore;

// The demo users' partners, made by the account seeding before the records are seeded.
// A zero id means that user does not exist.
struct DemoPartners {
    RecordId verified = 0;   // the verified user with completed setup: a paid plan, orders, payments, a project
    RecordId unverified = 0; // the second, unverified user: the free plan only
};

// Seeds a fresh data folder with the demo records of every model the application reads: reference
// lists, the assistant's agents and models, plans, courses, templates, guidelines, services and
// payment methods, then the business records of the demo partners. The server calls it once, right
// after its account seeding, with the partner ids that seeding produced; everything is stored in
// one transaction.
void seedDemoRecords(RecordStore& store, const DemoPartners& partners);

} // namespace velmora::standin
