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

std::string Catalogue::dateIn(int days) const
{
    return now.date().addDays(days).toString(Qt::ISODate).toStdString();
}

} // namespace demo

void seedDemoRecords(RecordStore& store, const DemoPartners& partners)
{
    demo::Catalogue catalogue;
    catalogue.now = QDateTime::fromString(QString::fromStdString(store.now()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    catalogue.now.setTimeZone(QTimeZone::utc());
    store.transaction([&] {
        demo::seedReference(store, catalogue);
        demo::seedAssistant(store, catalogue);
        demo::seedLibrary(store, catalogue);
        demo::seedCommerce(store, catalogue);
        if (partners.verified != 0) {
            demo::seedPartnerRecords(store, catalogue, partners.verified, true);
        }
        if (partners.unverified != 0) {
            demo::seedPartnerRecords(store, catalogue, partners.unverified, false);
        }
    });
}

} // namespace velmora::standin
