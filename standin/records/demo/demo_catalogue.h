#pragma once

#include "records/record_types.h"
#include "records/translated_text.h"

#include <QDateTime>

#include <map>
#include <string>

namespace velmora::standin {

class RecordStore;

namespace demo {

// What the seeding of one family hands to the next: the ids of records others point to, and the
// moment the data is seeded, so dates look recent whenever the data folder is made.
struct Catalogue {
    QDateTime now;
    std::map<std::string, RecordId> countries;  // by ISO code
    std::map<std::string, RecordId> currencies; // by ISO name
    std::map<std::string, RecordId> packages;   // by slug
    std::map<std::string, RecordId> llms;       // by technical name
    std::map<std::string, RecordId> products;   // by service type
    std::map<std::string, RecordId> paymentMethods; // by code

    // The server's text of a moment `days` before now ("YYYY-MM-DD HH:MM:SS", UTC).
    std::string daysAgo(int days) const;
    // The same at `time` (UTC) of that day.
    std::string dayAt(int daysAgo, QTime time) const;
    // The date `days` after today ("YYYY-MM-DD"); negative days lie in the past.
    std::string dateIn(int days) const;
};

// A catalogue that starts now, with the ids of the records already stored.
Catalogue storedCatalogue(const RecordStore& store);

void seedReference(RecordStore& store, Catalogue& catalogue);
void seedAssistant(RecordStore& store, Catalogue& catalogue);
void seedLibrary(RecordStore& store, Catalogue& catalogue);
void seedCommerce(RecordStore& store, Catalogue& catalogue);
// The business records of one demo partner; `paid` gives a paid plan, orders, payments and a project.
void seedPartnerRecords(RecordStore& store, const Catalogue& catalogue, RecordId partnerId, bool paid);

} // namespace demo
} // namespace velmora::standin
