#include "core/common/rich_text/safe_text_document.h"

#include "core/utils/image_decoding.h"

#include <QByteArray>

namespace velmora {
namespace {

// Larger inline pictures than a message holds are not decoded (nor those with a side past kMaxImageSide).
constexpr qsizetype kMaxInlineImageBytes = 4 * 1024 * 1024;

QImage decodeDataImage(const QUrl& url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    const qsizetype comma = address.indexOf(u',');
    if (!address.startsWith(u"data:image/", Qt::CaseInsensitive) || comma < 0 ||
        !address.left(comma).endsWith(u";base64", Qt::CaseInsensitive) || address.size() - comma > kMaxInlineImageBytes) {
        return {};
    }
    const QByteArray bytes = QByteArray::fromBase64(QStringView(address).sliced(comma + 1).toLatin1());
    return decodeImage(bytes).value_or(QImage());
}

} // namespace

void SafeTextDocument::addImage(const QUrl& url, const QImage& image)
{
    missing_.remove(url);
    addResource(QTextDocument::ImageResource, url, image);
    markContentsDirty(0, characterCount());
}

QVariant SafeTextDocument::loadResource(int type, const QUrl& name)
{
    // Resources added with addResource are found before this is asked.
    if (type == QTextDocument::ImageResource) {
        if (name.scheme().compare(u"data", Qt::CaseInsensitive) == 0) {
            const QImage image = decodeDataImage(name);
            if (!image.isNull()) {
                addResource(type, name, image);
                return image;
            }
            return {};
        }
        missing_.insert(name);
    }
    return {};
}

} // namespace velmora
