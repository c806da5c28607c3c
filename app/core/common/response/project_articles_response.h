#pragma once

#include "core/common/entity/article.h"
#include "core/common/models/article_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// The papers of a project: the total and the papers, in the server's order.
struct ProjectArticlesResponse : Response {
    std::vector<Article> articles;

    // From a record search answer {"length": total, "records": [...]}.
    static ProjectArticlesResponse fromJson(const Json& answer)
    {
        return readSearchPage<ProjectArticlesResponse>(answer, ArticleModel::fromJson);
    }
};

} // namespace velmora
