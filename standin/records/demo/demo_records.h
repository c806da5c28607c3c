#pragma once

#include "records/record_types.h"

namespace velmora::standin {

class RecordStore;

// The demo users' partners, made by the account seeding. A zero id means that user does not exist.
struct DemoPartners {
    RecordId verified = 0;   // the verified user with completed setup: a paid plan, orders, payments, a project
    RecordId unverified = 0; // the second, unverified user: the free plan only
};

// Demo data of a fresh data folder, in two steps around the account seeding, which picks the demo
// users' country and program from the reference lists:
//   seedDemoCatalogue(records);                     // reference lists, agents, models, plans,
//                                                   // courses, templates, guidelines, services,
//                                                   // payment methods, server settings
//   seedDemoAccounts(accounts);                     // the account family's users and partners
//   seedDemoPartnerRecords(records, partners);      // their plans, orders, payments, project
// Each step stores everything in one transaction and does nothing when its records are already
// there, so a server restarted on the same folder keeps its data.
void seedDemoCatalogue(RecordStore& store);
void seedDemoPartnerRecords(RecordStore& store, const DemoPartners& partners);

} // namespace velmora::standin
