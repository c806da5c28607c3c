/*
 * Builds the fixed placeholder course.
 */
#include "core/common/entity/course.h"

namespace velmora {

Course Course::skeleton()
{
    // Fields not named here, such as tags, contents and image1920, keep their defaults. Both
    // partner lists are set to empty ones rather than left absent, so code that tests has_value
    // finds a list with nobody in it.
    return Course{.id = 1,
                  .displayName = QStringLiteral("Basic of Research Protocol"),
                  .descriptionShort = QStringLiteral(
                      "Learn how a research protocol is structured. Write clear objectives and methods. "
                      "Prepare a protocol that reviewers can follow."),
                  .nbrVideo = 0,
                  .nbrDocument = 1,
                  .nbrArticle = 1,
                  .totalViews = 100,
                  .totalTime = 1.0,
                  .ratingAvgStars = 1.0,
                  .favoritePartnerIds = std::vector<qint64>{},
                  .viewedPartnerIds = std::vector<qint64>{}};
}

} // namespace velmora
