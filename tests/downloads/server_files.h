#pragma once

// Files on the stand-in for download tests: attachments of the demo people, with the bytes and
// names a test chooses, and the download folder the application writes into.

#include "core/services/research/research_file_download_url.h"

#include "accounts/demo_accounts.h"
#include "records/record_store.h"
#include "standin_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::test {

inline standin::RecordId partnerIdOf(StandinFixture& standin, const std::string& email)
{
    for (const standin::Json& partner : standin.server().records().all("res.partner")) {
        if (partner.value("email", std::string()) == email) {
            return partner["id"].get<standin::RecordId>();
        }
    }
    throw std::logic_error("no partner with the address " + email);
}

struct ServerFile {
    ResearchFileDownloadUrl address;
    QByteArray bytes;
};

// An attachment of the person's partner record.
inline ServerFile addAttachment(StandinFixture& standin, const std::string& ownerEmail, const QString& name,
                                const QByteArray& bytes, const std::string& mimetype = "application/octet-stream",
                                const std::string& accessToken = {})
{
    standin::Json values{{"name", name.toStdString()},
                         {"mimetype", mimetype},
                         {"file_size", bytes.size()},
                         {"res_model", "res.partner"},
                         {"res_id", partnerIdOf(standin, ownerEmail)},
                         {"datas", bytes.toBase64().toStdString()}};
    if (!accessToken.empty()) {
        values["access_token"] = accessToken;
    }
    const standin::RecordId id = standin.server().records().create("ir.attachment", values);
    return {{.id = id, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas")}, bytes};
}

inline ServerFile addOwnAttachment(StandinFixture& standin, const QString& name, const QByteArray& bytes)
{
    return addAttachment(standin, standin::verifiedDemoAccount().email, name, bytes);
}

// Bytes that differ from one position to the next, so a file put together in the wrong order shows.
inline QByteArray patternBytes(qsizetype size, char seed = 0)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char((i * 31 + seed) % 251);
    }
    return bytes;
}

// Every entry of the folder, hidden ones included, without "." and "..".
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace velmora::test
