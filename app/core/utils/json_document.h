#pragma once

// A JSON text parsed once and read in place. The fast parser's document is kept as it is and read by the
// same record readers as Json (json_element.h), with nothing built in between; a text the fast parser
// cannot read exactly as json::parse reads it (a "-0", a number past 64 bits, a text nested very deeply)
// is held as the Json json::parse makes of it. Either way a reader gives the same record or the same error.

#include "core/error/failure.h"
#include "core/utils/json.h"

#include <memory>
#include <string_view>

namespace velmora {

class JsonDocument {
public:
    // The text parsed; a text that is not JSON (or nested past json::kMaxParseDepth) fails as json::parse
    // fails it.
    static Result<JsonDocument> parse(std::string_view text);

    explicit JsonDocument(Json value);

    // The root read in place, or none when the document is held as Json.
    const json::Element* fast() const { return fast_.get(); }
    // The root held as Json, or none when it is read in place.
    const Json* general() const { return fast_ ? nullptr : &general_; }

    bool isMap() const;

    // The same document seen from one of its own values (fast documents only): it keeps the text alive.
    JsonDocument at(const json::Element& value) const;

    // The value as Json (a copy made of the document).
    Json toJson() const&;
    Json toJson() &&;

private:
    JsonDocument() = default;

    std::shared_ptr<const json::Element> fast_;
    Json general_;
};

} // namespace velmora
