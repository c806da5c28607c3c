/*
 * Runs the two seeding steps and provides the dates and id lookups they share. The catalogue step
 * fills one Catalogue while its four seeders run in turn, so later ones can use ids noted by
 * earlier ones. The partner step rebuilds the catalogue from the store, which lets it work after a
 * restart too.
 */
#include "records/demo/demo_records.h"

#include "records/demo/demo_catalogue.h"
#include "records/record_store.h"

#include <QTimeZone>

namespace velmora::standin {

namespace demo {

std::string Catalogue::daysAgo(int days) const
{
    return now.addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

std::string Catalogue::dayAt(int daysAgo, QTime time) const
{
    // `now` is in UTC: the date is the server's day.
    return QDateTime(now.date().addDays(-daysAgo), time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

std::string Catalogue::dateIn(int days) const
{
    return now.date().addDays(days).toString(Qt::ISODate).toStdString();
}

namespace {

// The ids of a model's records by the text of one of their fields.
std::map<std::string, RecordId> idsBy(const RecordStore& store, const std::string& model, const char* key)
{
    std::map<std::string, RecordId> ids;
    for (const auto& record : store.all(model)) {
        // Records without text in that field are left out. When several share a value, emplace
        // keeps the first id.
        if (const Json& value = member(record, key); value.is_string()) {
            ids.emplace(value.get<std::string>(), record.at("id").get<RecordId>());
        }
    }
    return ids;
}

} // namespace

Catalogue storedCatalogue(const RecordStore& store)
{
    Catalogue catalogue;
    catalogue.now = QDateTime::fromString(QString::fromStdString(store.now()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The parsed text carries no zone and would count as local time. This keeps the clock reading
    // and declares it UTC.
    catalogue.now.setTimeZone(QTimeZone::utc());
    catalogue.countries = idsBy(store, "res.country", "code");
    catalogue.currencies = idsBy(store, "res.currency", "name");
    catalogue.packages = idsBy(store, "research.package", "slug");
    catalogue.llms = idsBy(store, "research.llm", "technical_name");
    catalogue.products = idsBy(store, "product.template", "service_type");
    catalogue.paymentMethods = idsBy(store, "payment.method", "code");
    return catalogue;
}

} // namespace demo

void seedDemoCatalogue(RecordStore& store)
{
    // A single stored country marks the whole catalogue as seeded. The shared transaction supports
    // this, since the lists are stored together.
    if (!store.all("res.country").empty()) {
        return;
    }
    demo::Catalogue catalogue = demo::storedCatalogue(store);
    store.transaction([&] {
        demo::seedReference(store, catalogue);
        demo::seedAssistant(store, catalogue);
        demo::seedLibrary(store, catalogue);
        demo::seedCommerce(store, catalogue);
    });
}

void seedDemoPartnerRecords(RecordStore& store, const DemoPartners& partners)
{
    const demo::Catalogue catalogue = demo::storedCatalogue(store);
    // A subscription of any state marks the partner as seeded. The two partners are checked
    // separately, so one can be added later without repeating the other.
    const auto seeded = [&](RecordId partner) {
        const auto subscriptions = store.all("research.subscription");
        return std::any_of(subscriptions.begin(), subscriptions.end(),
                           [&](const Json& subscription) { return member(subscription, "partner_id") == partner; });
    };
    store.transaction([&] {
        if (partners.verified != 0 && !seeded(partners.verified)) {
            demo::seedPartnerRecords(store, catalogue, partners.verified, true);
        }
        if (partners.unverified != 0 && !seeded(partners.unverified)) {
            demo::seedPartnerRecords(store, catalogue, partners.unverified, false);
        }
    });
}

} // namespace velmora::standin
