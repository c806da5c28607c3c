#pragma once

#include "http/caller.h"
#include "json.h"

namespace velmora::standin {

class RecordStore;

// The generic record call (POST /api/dataset/call_kw): params {"args", "model", "method", "kwargs"}.
// "web_search_read" answers {"length": matching records, "records": the page shaped by the
// "specification"}; "web_save" writes [[ids], values] and answers the saved records shaped by the
// specification. Texts are answered in the language of kwargs "context" "lang" (the caller's own
// language when it has none). Throws RpcError: "Access Denied" for a model and method pair the
// application does not use or a change the caller may not make, a validation error for
// malformed params.
Json callKw(RecordStore& store, const Caller& caller, const Json& params);

} // namespace velmora::standin
