/*
 * Describes an uploaded file and stores it with its content as one attachment record; equal
 * content sent twice makes two records.
 */
#include "files/uploaded_files.h"

#include "crypto/secrets.h"
#include "records/record_store.h"

#include <QCryptographicHash>
#include <QMimeDatabase>

namespace velmora::standin {

RecordId storeUploadedFile(RecordStore& records, const Caller& caller, const QString& name, const QByteArray& content)
{
    // Weighs both the name and the bytes, so the extension can settle what the content leaves
    // open.
    const QString mimetype = QMimeDatabase().mimeTypeForFileNameAndData(name, content).name();
    // Size and checksum are those of the raw bytes, not of the longer Base64 text in datas.
    return records.create("ir.attachment",
                          Json{{"name", name.toStdString()},
                               {"mimetype", mimetype.toStdString()},
                               {"file_size", content.size()},
                               {"checksum", QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toStdString()},
                               {"res_model", "res.partner"},
                               {"res_id", caller.partnerId},
                               {"create_uid", caller.uid},
                               {"access_token", randomToken()},
                               {"datas", content.toBase64().toStdString()}});
}

} // namespace velmora::standin
