// The small course tile of a strip of courses, with a picture and without one; no screen shows it yet.

#include "gallery.h"

#include "l10n/app_localizations.h"

#include "core/services/images/image_loader.h"
#include "features/library/presentation/widgets/l_mini_course_card.h"
#include "features/library/presentation/widgets/library_images.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>

namespace velmora::gallery {
namespace {

QByteArray picture()
{
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 480, 270);
    fill.setColorAt(0, QColor(0x2e, 0x7d, 0x6b));
    fill.setColorAt(1, QColor(0x1b, 0x3a, 0x5c));
    painter.fillRect(image.rect(), fill);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(340, 90), 70, 70);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const bool registered = add(QStringLiteral("mini_course_card"), [](const Context& c) -> QWidget* {
    auto* strip = new QWidget(c.parent);
    auto loader = std::make_shared<ImageLoader>(
        ImageLoader::Dependencies{.research = nullptr, .cacheFolder = QDir::temp().filePath(QStringLiteral("velmora-gallery-images"))});
    auto* images = new LibraryImages(loader, strip);
    auto* row = new QHBoxLayout(strip);
    row->setSpacing(12);
    Course pictured = Course::skeleton();
    pictured.displayName = c.texts.localeName() == u"fr" ? QStringLiteral("Rédiger une revue de littérature")
                                                         : QStringLiteral("Writing a Literature Review");
    pictured.nbrArticle = 3;
    pictured.nbrVideo = 12;
    pictured.nbrDocument = 0;
    pictured.image1920 = picture();
    Course bare = pictured;
    bare.id = 2;
    bare.image1920.reset();
    auto* withPicture = new LMiniCourseCard(pictured, *images, strip);
    row->addWidget(withPicture);
    row->addWidget(new LMiniCourseCard(bare, *images, strip));
    row->addStretch(1);
    // The picture is decoded off the UI thread: the first drawing asks for it, and it is in before the shot.
    QSignalSpy decoded(images, &LibraryImages::ready);
    withPicture->grab();
    decoded.wait(5000);
    return strip;
});

} // namespace
} // namespace velmora::gallery
