#pragma once

// Pictures made by the tests: PNG bytes of one colour, and bytes that are no picture.

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace velmora::test {

inline QByteArray pngBytes(QColor color, QSize size = QSize(32, 32))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace velmora::test
