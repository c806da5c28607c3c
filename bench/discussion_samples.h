#pragma once

// Records shaped as the server's discussion store writes them, for the benchmarks that read a store.

#include "core/utils/json.h"

#include <QtGlobal>

namespace velmora::bench {

// A conversation: the assistant's ("chat", bot) or a group's ("channel").
Json channelRecord(qint64 id, const char* type, bool bot);

Json partnerRecord(qint64 id, const char* name);

// A question and its markdown answer with a source and a paper, in turn; every tenth message has a PDF.
Json messageRecord(qint64 id, qint64 channelId);

// The store's attachments: the PDF every tenth message holds.
Json attachmentRecords();

} // namespace velmora::bench
