#pragma once

#include "http/caller.h"
#include "records/record_types.h"

#include <QByteArray>
#include <QString>

namespace velmora::standin {

class RecordStore;

// Keeps an uploaded file (its name made by uploadedFileName) as an "ir.attachment" record (content in Base64, as the server keeps files),
// attached to the uploader's partner until a record of theirs takes it over; returns its id.
RecordId storeUploadedFile(RecordStore& records, const Caller& caller, const QString& name, const QByteArray& content);

} // namespace velmora::standin
