// Decoding a picture: each format the server and the web send is read by its own handler, named by
// the signature it starts with; any other format is still recognised, and damaged bytes are none.

#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QImage sample()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        ADD_FAILURE() << "cannot write a " << format << " picture: " << writer.errorString().toStdString();
    }
    return bytes;
}

TEST(DecodeImage, EachFormatReadsToTheSamePicture)
{
    // PNG, JPEG and WebP start with the signatures read; BMP and PPM are left to the readers to recognise.
    for (const char* format : {"png", "jpeg", "webp", "bmp", "ppm"}) {
        const auto decoded = decodeImage(encoded(sample(), format));
        ASSERT_TRUE(decoded) << format;
        EXPECT_EQ(decoded->size(), QSize(24, 16)) << format;
        const QColor centre = decoded->pixelColor(12, 8);
        EXPECT_NEAR(centre.red(), 200, 8) << format;
        EXPECT_NEAR(centre.green(), 30, 8) << format;
        EXPECT_NEAR(centre.blue(), 40, 8) << format;
    }
    // No writer makes GIF: a one-pixel white one, written out by hand.
    const auto gif = decodeImage(QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->size(), QSize(1, 1));
    EXPECT_EQ(gif->pixelColor(0, 0), QColor(Qt::white));
}

TEST(DecodeImage, ASignatureWithoutItsPictureIsNone)
{
    QByteArray truncatedJpeg = encoded(sample(), "jpeg");
    truncatedJpeg.truncate(12);
    const QByteArray rows[] = {
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'),
        truncatedJpeg,
        QByteArray("GIF89a"),
        QByteArray("RIFF\0\0\0\0WEBP", 12),
        QByteArray("not a picture at all"),
        QByteArray(),
    };
    for (const QByteArray& bytes : rows) {
        EXPECT_FALSE(decodeImage(bytes)) << bytes.toHex().toStdString();
    }
}

} // namespace
} // namespace velmora
