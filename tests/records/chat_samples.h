#pragma once

// Realistic JSON forms of the conversation and assistant records, as the server sends them once
// the reply parser has joined the related records, with every key in the record's order. Each
// reads and writes back unchanged unless a test says otherwise.

#include "core/utils/json.h"

namespace velmora::test::samples {

Json author();
Json assistantAuthor();
Json attachment();
Json source();
Json article();
Json agent();
Json message();
Json channel();
Json llm();
Json config();
Json package();
Json usage();
Json configuration();

// A server transaction: integer id and points, the server's date-time text.
Json transaction();
// The same transaction as the cache holds it after one write.
Json writtenTransaction();

} // namespace velmora::test::samples
