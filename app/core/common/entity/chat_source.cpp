/*
 * Narrows a source's image addresses to the JPEG ones through the shared suffix helper.
 */
#include "core/common/entity/chat_source.h"

#include "core/common/entity/image_urls.h"

namespace velmora {

QStringList ChatSource::getValidImageUrls() const
{
    return imageUrlsEndingWith(imageUrls, {QLatin1StringView(".jpg"), QLatin1StringView(".jpeg")});
}

} // namespace velmora
