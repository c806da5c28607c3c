#pragma once

#include "http/caller.h"
#include "records/record_types.h"

#include <QByteArray>
#include <QString>

namespace velmora::standin {

class RecordStore;

// The name an uploaded file is kept under: its last path segment, whichever separator the sender used.
QString uploadedFileName(const QString& sentName);

// Keeps an uploaded file as an "ir.attachment" record (content in Base64, as the server keeps files),
// attached to the uploader's partner until a record of theirs takes it over; returns its id.
RecordId storeUploadedFile(RecordStore& records, const Caller& caller, const QString& name, const QByteArray& content);

} // namespace velmora::standin
