#pragma once

#include "core/common/entity/article.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Article`.
struct ArticleModel {
    static Article fromJson(const Json& json);
    // The same reader over a document read in place.
    static Article fromElement(const json::Element& element);
    static Json toJson(const Article& record);
    // A copy in which a missing author list, date, journal or full-text address is the empty text.
    static Article fromArticle(const Article& article);
};

} // namespace velmora
