#include "features/library/presentation/video/youtube_video_id.h"

#include <QRegularExpression>

namespace velmora {

namespace {

constexpr int kIdLength = 11;

} // namespace

std::optional<QString> youtubeVideoId(const QString& text)
{
    static const QRegularExpression bareId(QStringLiteral(R"(^[A-Za-z0-9_-]{11}$)"));
    if (!text.contains(QStringLiteral("http"))) {
        // The Part's bare id, held to the id's own characters: it is written into the player's page.
        return text.size() == kIdLength && bareId.match(text).hasMatch() ? std::optional<QString>(text) : std::nullopt;
    }
    static const QRegularExpression forms(QStringLiteral(
        R"(^https://(?:(?:www\.|m\.)?youtube\.com/(?:watch\?(?:[^#]*&)?v=|shorts/|embed/)|youtu\.be/)([A-Za-z0-9_-]{11}))"));
    const QRegularExpressionMatch match = forms.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

QUrl youtubeStillPicture(const QString& videoId)
{
    return QUrl(QStringLiteral("https://i.ytimg.com/vi/%1/mqdefault.jpg").arg(videoId));
}

} // namespace velmora
