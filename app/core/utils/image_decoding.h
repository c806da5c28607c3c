#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace velmora {

// The largest side, in pixels, of a picture the application decodes: a few kilobytes of compressed
// picture can stand for gigabytes of pixels.
constexpr int kMaxImageSide = 8192;

// The picture the bytes hold, turned as its metadata says; none when they hold no picture or one with a
// side past `maxSide` (read from the header, before any pixel is decoded).
std::optional<QImage> decodeImage(const QByteArray& bytes, int maxSide = kMaxImageSide);

// The same picture scaled as it is decoded to cover `pixels` (its overflow cut evenly from both
// sides): a large photograph shown small is never decoded whole. `pixels` empty: as decodeImage.
std::optional<QImage> decodeImage(const QByteArray& bytes, QSize pixels, int maxSide = kMaxImageSide);

} // namespace velmora
