/*
 * Filters a paper's image addresses by file ending and supplies the sample paper that loading
 * views show.
 */
#include "core/common/entity/article.h"

#include "core/common/entity/image_urls.h"

namespace velmora {

QStringList Article::getValidImageUrls() const
{
    // The endings are matched against the end of the whole address, so "a.png" is kept and
    // "a.png?size=2" is dropped.
    return imageUrlsEndingWith(imageUrls,
                               {QLatin1StringView(".jpg"), QLatin1StringView(".jpeg"), QLatin1StringView(".png")});
}

Article Article::skeleton()
{
    // The initializers must follow the order in which the fields are declared. The id is set to 0,
    // so it differs from a paper with no id, and imageUrls is left out, so getValidImageUrls gives
    // an empty list here.
    return Article{
        .id = 0,
        .title = QStringLiteral("Artificial Intelligence in Healthcare: Opportunities and Challenges"),
        .abstract = QStringLiteral("This paper reviews how artificial intelligence is changing diagnosis, treatment "
                                   "planning and patient care, and the ethical questions it raises."),
        .authors = QStringLiteral("Jane Smith, John Doe"),
        .publishedDate = QStringLiteral("2025-04-01"),
        .journal = QStringLiteral("Journal of Medical AI"),
        .url = QStringLiteral("https://example.com/articles/ai-healthcare"),
        .fullTextUrl = QStringLiteral("https://example.com/articles/ai-healthcare.pdf"),
        .references = std::vector<Reference>{
            {QStringLiteral("Smith, J. (2023). Machine learning in clinical practice. Medical AI Review, 12(3).")},
            {QStringLiteral("Doe, J. (2024). Ethics of automated diagnosis. Journal of Health Ethics, 8(1), 10-22.")},
        },
        .keywords = std::vector<Keyword>{
            {QStringLiteral("Artificial Intelligence")},
            {QStringLiteral("Healthcare")},
            {QStringLiteral("Ethics")},
        },
        .pointsRequired = 10.0,
        .state = QStringLiteral("locked"),
        .qualityTier = QStringLiteral("basic"),
    };
}

} // namespace velmora
