#pragma once

#include "json.h"

#include <string>

namespace velmora::standin {

// The stored form of a translated field: one text per language code. Readers answer the text of
// the caller's language (see FieldReader::translate).
inline Json translatedText(std::string english, std::string french)
{
    return {{"en_US", std::move(english)}, {"fr_FR", std::move(french)}};
}

} // namespace velmora::standin
