#pragma once

namespace velmora {

// The actions of the papers sheet; the sheet offers summarize, compare, analyze and addToProject.
enum class ArticleAction { summarize, compare, analyze, exportPapers, addToProject, findSimilar };

} // namespace velmora
