#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace velmora {

// The 11-character id of a YouTube video named by `text`: a text of 11 letters, digits, "_" or "-"
// without "http" is the id itself; otherwise the trimmed text must be an https address of YouTube in
// the watch form (the id as its "v" parameter), the shorts, embed or short-link form, the id 11 of
// those characters, with anything after it. Anything else names no video. Only an id given here is
// ever handed to the player, so nothing else of the text reaches the page that embeds it.
std::optional<QString> youtubeVideoId(const QString& text);

// The address of a video's medium-quality still picture.
QUrl youtubeStillPicture(const QString& videoId);

} // namespace velmora
