/*
 * Runs the image helper on pictures drawn by the tests and checks the files it writes, the values
 * it returns and the lines it logs. The fixture keeps sources in one temporary folder and points
 * TMPDIR at another, so what appears there is the helper's output or was planted by the test. The
 * calls return coroutine tasks, which test::await turns into their results. A compression that
 * gives back the source path made no new picture.
 */
#include "core/utils/image_compressor.h"

#include "async.h"
#include "log_capture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// A photograph stand-in: smooth colour gradients under grain, which JPEG cannot squeeze much.
QImage photoLike(int width, int height, bool withAlpha = false)
{
    // Both formats store a pixel in 32 bits, so the loop below can fill either through the same
    // pointer type.
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The fixed seed gives the same picture in each run, and so steady file sizes.
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // bounded(64) gives 0 to 63, so the grain runs from -32 to 31. It can push a channel
            // past either end near the edges, hence the clamping.
            const int grain = int(random.bounded(64)) - 32;
            const int r = std::clamp(x * 255 / width + grain, 0, 255);
            const int g = std::clamp(y * 255 / height + grain, 0, 255);
            const int b = std::clamp((x + y) * 255 / (width + height) + grain, 0, 255);
            // With alpha, the left half is fully transparent but keeps its colours underneath. At
            // a width of 600 those are columns 0 to 299.
            line[x] = qRgba(r, g, b, withAlpha ? (x < width / 2 ? 0 : 255) : 255);
        }
    }
    return image;
}

// Every file the helper writes goes to the temporary folder, pointed here for the test.
class ImageCompression : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sources.isValid());
        ASSERT_TRUE(temporary.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporary.path().toUtf8());
        // Confirms that Qt really uses the new folder. Otherwise the tests would list and fill the
        // shared temporary folder of the machine.
        ASSERT_EQ(QDir::tempPath(), QDir(temporary.path()).canonicalPath());
    }
    void TearDown() override
    {
        savedTmp.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
    }

    // The format is given apart from the name, so a test can write JPEG data under another
    // extension. A quality of -1 leaves the choice to Qt.
    QString save(const QImage& image, const QString& name, const char* format, int quality = -1)
    {
        const QString path = sources.filePath(name);
        QImageWriter writer(path, format);
        writer.setQuality(quality);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path;
    }

    // The file is closed on return, so the bytes are on disk before the caller uses the path.
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = sources.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Lists regular files by name. Tests use it to see that failed attempts were cleaned up.
    QStringList producedFiles() const
    {
        return QDir(QDir::tempPath()).entryList(QDir::Files, QDir::Name);
    }

    // A new QFileInfo per call reads the present size instead of a cached one.
    static qint64 sizeOf(const QString& path) { return QFileInfo(path).size(); }

    QTemporaryDir sources;
    QTemporaryDir temporary;
    QByteArray savedTmp;
};

TEST_F(ImageCompression, ALargePhotoComesOutUnderEachLimit)
{
    const QString source = save(photoLike(4000, 3000), QStringLiteral("large.jpg"), "jpeg", 98);
    // Guards the premise: a source already within the limit would be returned unchanged and the
    // cases below would test nothing.
    ASSERT_GT(sizeOf(source), 2 * 1024 * 1024);

    struct Case {
        const char* name;
        CompressionTarget target;
    };
    // The first case takes the default target. The strict one combines generous bounds with a
    // small limit, so lowering the size matters more than the bounds, and the last starts from a
    // lower quality.
    const Case cases[] = {
        {"chat", CompressionTarget{}},
        {"strict", CompressionTarget{.quality = 85, .maxWidth = 2000, .maxHeight = 2000, .sizeLimit = 60'000}},
        {"starting low", CompressionTarget{.quality = 60, .maxWidth = 1200, .maxHeight = 1200, .sizeLimit = 150'000}},
    };
    for (const auto& [name, target] : cases) {
        // Results of earlier cases stay in the folder, so each case is judged by how many files it
        // adds.
        const QStringList before = producedFiles();
        const QString result = test::await(ImageCompressionHelper::compressImageToSizeLimit(source, target));
        // Fatal, because the checks below would otherwise examine the source itself.
        ASSERT_NE(result, source) << name;
        EXPECT_LE(sizeOf(result), target.sizeLimit) << name;
        // The file name carries the quality of the attempt that was kept, as the digits after
        // "_q".
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^compressed_\d+_q\d+\.jpg$)"))
                        .match(QFileInfo(result).fileName())
                        .hasMatch())
            << result.toStdString();
        QImageReader reader(result);
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << name;
        // Width and height have separate bounds, and a picture may be smaller than both.
        EXPECT_LE(reader.size().width(), target.maxWidth) << name;
        EXPECT_LE(reader.size().height(), target.maxHeight) << name;
        // Over-limit attempts were deleted: one new file per run.
        EXPECT_EQ(producedFiles().size(), before.size() + 1) << name;
    }
}

TEST_F(ImageCompression, AProfilePictureComesOutUnderItsLimit)
{
    const QString source = save(photoLike(2400, 1800), QStringLiteral("portrait.png"), "png");
    // The source must start above the larger limit for the first round to need any reduction.
    ASSERT_GT(sizeOf(source), ImageCompressionHelper::kProfileSizeLimit);

    // The usual limit, then a much tighter one on the same source.
    for (const qint64 limit : {ImageCompressionHelper::kProfileSizeLimit, qint64(40'000)}) {
        const QString result = test::await(ImageCompressionHelper::compressProfileImage(source, limit));
        ASSERT_NE(result, source);
        EXPECT_LE(sizeOf(result), limit) << limit;
        EXPECT_EQ(QImageReader(result).format(), QByteArray("jpeg"));
    }
}

TEST_F(ImageCompression, TransparencyIsFlattenedOntoWhite)
{
    const QString source = save(photoLike(600, 400, true), QStringLiteral("logo.png"), "png");
    const QString result = test::await(ImageCompressionHelper::compressProfileImage(source, 1'000'000));
    const QImage compressed(result);
    ASSERT_FALSE(compressed.isNull());
    // The colours stored under this transparent corner are nearly black, at most 37 per channel.
    // Dropping the alpha channel would therefore show dark, while blending onto white gives about
    // 255. The margin down to 240 allows for JPEG loss.
    EXPECT_GT(qGray(compressed.pixel(10, 10)), 240);
}

TEST_F(ImageCompression, AFileWithinTheLimitIsReturnedWithoutANewFile)
{
    const QString source = save(photoLike(300, 200), QStringLiteral("small.jpg"), "jpeg", 80);
    // Guards the premise that the early return is what runs here.
    ASSERT_LE(sizeOf(source), 512'000);
    test::LogCapture log;
    EXPECT_EQ(test::await(ImageCompressionHelper::compressImageToSizeLimit(source)), source);
    // The source path comes back and the temporary folder stays empty, so no copy is left for
    // anyone to delete.
    EXPECT_TRUE(producedFiles().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("✅ Image already under size limit")));
}

TEST_F(ImageCompression, WhenNoAttemptFitsTheLastOneIsReturnedAndKept)
{
    const QString source = save(photoLike(1200, 900), QStringLiteral("grainy.jpg"), "jpeg", 95);
    test::LogCapture log;
    // Grain at this size cannot shrink to 1,000 bytes, so all attempts miss the limit and the
    // fallback result is what gets tested.
    const QString result = test::await(ImageCompressionHelper::compressImageToSizeLimit(
        source, CompressionTarget{.quality = 85, .maxWidth = 2000, .maxHeight = 2000, .sizeLimit = 1'000}));
    ASSERT_NE(result, source);
    EXPECT_TRUE(QFileInfo::exists(result));
    EXPECT_GT(sizeOf(result), 1'000);
    // The attempts before the last were deleted, and the last is kept although it is too large,
    // since its path is what the caller receives.
    EXPECT_EQ(producedFiles(), QStringList{QFileInfo(result).fileName()});
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ Could not compress to target size, returning best attempt")));
    // 85, 70, 55, 40 at 2000 wide, then 70, 55, 40 for each fifth taken off the bounds.
    EXPECT_TRUE(result.endsWith(QStringLiteral("_q40.jpg"))) << result.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 Quality: 85%, Size: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 Quality: 55%, Size: ")));
}

// The temporary folder may be shared: results are new files for the owner only, never a file that
// was already there, and pictures compressed at the same moment never share a file.
TEST_F(ImageCompression, ResultsAreNewOwnerOnlyFilesOfTheirOwn)
{
    // Plain pictures in clearly different colours make it visible when one task returns the
    // picture of another.
    const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(220, 220, 30)};
    QStringList sourcesToCompress;
    for (int i = 0; i < 4; ++i) {
        QImage plain(900, 600, QImage::Format_RGB32);
        plain.fill(colours[i]);
        sourcesToCompress << save(plain, QStringLiteral("plain%1.png").arg(i), "png");
    }
    // Someone else's files under the next names the helper would pick.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Known contents, so that the end of the test can prove these files were not overwritten.
    const QByteArray theirs("someone else's file");
    QStringList planted;
    // Occupies the names for 300 consecutive milliseconds, so that a name built from the clock
    // alone meets a file that already exists.
    for (qint64 millis = now; millis < now + 300; ++millis) {
        planted << QDir(QDir::tempPath()).filePath(QStringLiteral("profile_%1.jpg").arg(millis));
        QFile file(planted.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
    }

    std::vector<QCoro::Task<QString>> running;
    for (const QString& source : sourcesToCompress) {
        // All four are started before the first is awaited, so they may pick their names in the
        // same millisecond.
        running.push_back(ImageCompressionHelper::compressProfileImage(source));
    }
    QSet<QString> results;
    for (int i = 0; i < 4; ++i) {
        const QString result = test::await(std::move(running[size_t(i)]));
        // These one-colour PNGs are small, yet a profile picture is still written to a new file.
        ASSERT_NE(result, sourcesToCompress[i]);
        EXPECT_FALSE(planted.contains(result)) << result.toStdString();
        results.insert(result);
        // Keeps the permission bits of group and others, none of which may be set.
        EXPECT_EQ(QFile::permissions(result) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions())
            << result.toStdString();
        const QImage compressed(result);
        ASSERT_FALSE(compressed.isNull()) << result.toStdString();
        // The centre lies far from edges where JPEG blurs. The three channel differences may add
        // up to 12 for rounding, while two of the chosen colours differ by at least 210.
        const QRgb centre = compressed.pixel(compressed.width() / 2, compressed.height() / 2);
        EXPECT_LE(std::abs(qRed(centre) - qRed(colours[i])) + std::abs(qGreen(centre) - qGreen(colours[i]))
                      + std::abs(qBlue(centre) - qBlue(colours[i])),
                  12)
            << "picture " << i << " came back as another picture";
    }
    // A set drops duplicates, so four entries mean four separate paths.
    EXPECT_EQ(results.size(), 4);
    for (const QString& path : planted) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), theirs) << path.toStdString();
    }
}

TEST_F(ImageCompression, AnUnreadablePictureIsReturnedAsGiven)
{
    // Large enough to get past the size check, so the helper tries to decode it and fails there.
    const QString garbage = writeBytes(QStringLiteral("broken.jpg"), QByteArray(600'000, 'x'));
    test::LogCapture log;
    // Failure shows as the source path coming back together with an error line, not as an empty
    // path.
    EXPECT_EQ(test::await(ImageCompressionHelper::compressImageToSizeLimit(garbage)), garbage);
    EXPECT_EQ(test::await(ImageCompressionHelper::compressProfileImage(garbage)), garbage);
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Error compressing image: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Error compressing profile image: ")));
    EXPECT_TRUE(producedFiles().isEmpty());
}

TEST_F(ImageCompression, ValidationRefusesWithTheReason)
{
    const QImage picture = photoLike(640, 480);
    const QString valid = save(picture, QStringLiteral("photo.JPG"), "jpeg", 90);
    const QString webp = save(picture, QStringLiteral("photo.webp"), "webp", 80);
    // JPEG data under a .heic name: the extension alone is enough for refusal.
    const QString heic = save(picture, QStringLiteral("photo.heic"), "jpeg", 90);
    const QString empty = writeBytes(QStringLiteral("empty.png"), {});
    const QString garbage = writeBytes(QStringLiteral("garbage.png"), QByteArray(4096, '\x42'));

    // A real picture padded to exactly 50 MiB still passes; one byte more does not.
    const QString exactLimit = save(picture, QStringLiteral("exact.jpg"), "jpeg", 90);
    // Growing the file adds bytes after the end of the picture, which the decoder does not need,
    // so the size changes and the image stays readable.
    ASSERT_TRUE(QFile(exactLimit).resize(ImageCompressionHelper::kMaxImageFileSize));
    const QString overLimit = save(picture, QStringLiteral("over.jpg"), "jpeg", 90);
    ASSERT_TRUE(QFile(overLimit).resize(ImageCompressionHelper::kMaxImageFileSize + 1));

    struct Case {
        QString path;
        bool valid;
        // A piece of the expected log line. The first two rows stop before the file size, which
        // depends on the encoder.
        QString line;
    };
    // The missing, oversized, empty, unsupported and unreadable rows each expect their own reason.
    // Both files around the limit print as 50.0 MB, so the returned value is what tells them
    // apart.
    const Case cases[] = {
        {valid, true, QStringLiteral("✅ Image validation passed: 640.0x480.0, ")},
        {webp, true, QStringLiteral("✅ Image validation passed: 640.0x480.0, ")},
        {exactLimit, true, QStringLiteral("✅ Image validation passed: 640.0x480.0, 50.0 MB")},
        {sources.filePath(QStringLiteral("missing.png")), false, QStringLiteral("❌ File does not exist")},
        {overLimit, false, QStringLiteral("❌ File too large: 50.0 MB")},
        {empty, false, QStringLiteral("❌ File is empty")},
        {heic, false, QStringLiteral("❌ Unsupported file format: ") + heic.toLower()},
        {garbage, false, QStringLiteral("❌ Invalid image file - cannot read dimensions")},
    };
    for (const auto& [path, expected, line] : cases) {
        // A new capture per row, so that a line logged for an earlier file cannot satisfy this
        // one.
        test::LogCapture log;
        EXPECT_EQ(test::await(ImageCompressionHelper::validateImageFile(path)), expected) << path.toStdString();
        EXPECT_TRUE(log.contains(line)) << path.toStdString() << ": " << log.lines().join(u'\n').toStdString();
    }
}

TEST_F(ImageCompression, DimensionsOfTheFirstFrame)
{
    // Unequal sides would reveal width and height being swapped.
    const QString png = save(photoLike(321, 123), QStringLiteral("p.png"), "png");
    EXPECT_EQ(test::await(ImageCompressionHelper::getImageDimensions(png)), std::optional(QSizeF(321, 123)));

    const QString garbage = writeBytes(QStringLiteral("g.png"), QByteArray("not a picture"));
    test::LogCapture log;
    // Unreadable data gives no value rather than a size of zero, and the reason goes to the log.
    EXPECT_EQ(test::await(ImageCompressionHelper::getImageDimensions(garbage)), std::nullopt);
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Error getting image dimensions: ")));
}

TEST(ImageCompressionStats, FiguresAndTexts)
{
    // 2,000,000 / 1,048,576 is 1.907, shown as 1.9 MB, and 500,000 / 1024 is 488.28, shown as
    // 488.3 KB. The saving of 1,500,000 is 75% of the original.
    const Json stats = ImageCompressionHelper::getCompressionStats(2'000'000, 500'000);
    const Json expected = {
        {"originalSize", 2'000'000},
        {"compressedSize", 500'000},
        {"reductionBytes", 1'500'000},
        {"reductionPercent", 75.0},
        {"originalSizeFormatted", "1.9 MB"},
        {"compressedSizeFormatted", "488.3 KB"},
        {"reductionFormatted", "75.0%"},
    };
    // Comparing the written-out text also tells 75.0 from 75, which compare as equal numbers.
    EXPECT_EQ(stats.dump(), expected.dump());
    // An original size of zero must not lead to a division by zero; the reduction counts as 0.
    EXPECT_EQ(ImageCompressionHelper::getCompressionStats(0, 0)["reductionFormatted"], "0.0%");
    // A result larger than its source gives a negative reduction: (1000 - 1500) / 1000 is -50%.
    EXPECT_EQ(ImageCompressionHelper::getCompressionStats(1000, 1500)["reductionFormatted"], "-50.0%");
}

TEST(ImageCompressionStats, ShortSizes)
{
    // The unit changes exactly at 1024 and at 1,048,576, before rounding. One byte below a
    // megabyte therefore still reads 1024.0 KB, and plain bytes have no decimal.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},           {1023, "1023 B"},         {1024, "1.0 KB"},
        {500'000, "488.3 KB"}, {1'048'575, "1024.0 KB"}, {1'048'576, "1.0 MB"},
        {52'428'801, "50.0 MB"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(ImageCompressionHelper::formatFileSize(bytes), QString::fromUtf8(expected)) << bytes;
    }
}

} // namespace
} // namespace velmora
