/*
 * Paints a veiled still picture behind a note and a button that opens the video's address.
 * showVideo() stores the address and starts loading the picture; when it arrives, it is kept if it
 * is still the wanted one and paintEvent() draws it.
 */
#include "features/library/presentation/video/video_fallback.h"

#include "features/library/l10n/library_texts.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/services/images/image_loader.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/launch_url.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

VideoFallback::VideoFallback(std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent), images_(std::move(images))
{
    setObjectName(QStringLiteral("videoFallback"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(tokens::spaceXxl), int(tokens::spaceXxl), int(tokens::spaceXxl), int(tokens::spaceXxl));
    column->setSpacing(int(tokens::spaceLg));
    column->addStretch(1);
    // On the picture veiled by the surface colour, so it reads in both themes.
    auto* note = new VLabel({}, textTheme().bodyLarge.withWeight(600), ThemeColor(&ColorScheme::onSurface), this);
    note->setObjectName(QStringLiteral("videoFallbackNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    // Reads address_ at the press, so it opens the video shown at that moment.
    open_ = new VElevatedButton({}, [this] { helpers::vLaunchUrl(address_); }, {.icon = QStringLiteral("open_in_new")}, this);
    open_->setObjectName(QStringLiteral("openInBrowser"));
    column->addWidget(open_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    keepTranslated(this, [this, note](const AppLocalizations& texts) {
        note->setText(texts.library().libraryVideoCannotPlay());
        open_->setText(texts.library().libraryVideoOpenInBrowser());
        // The width follows the label, so it is set anew whenever the language changes.
        open_->setFixedWidth(open_->sizeHint().width());
    });
}

void VideoFallback::showVideo(const QString& address, const QUrl& still)
{
    // Stored before the early return, so the button follows the video even when the picture
    // address is unchanged.
    address_ = address;
    if (still == stillAddress_) {
        return;
    }
    stillAddress_ = still;
    // The old picture goes at once; otherwise it would stand behind the new video until loading
    // ended, or for good if loading failed.
    still_.reset();
    update();
    if (!images_ || !still.isValid()) {
        return;
    }
    QCoro::connect(images_->load(ImageSource::network(still.toString())), this, [this, still](std::optional<QImage> image) {
        // Loads can finish out of order. If A is requested and then B, a late A no longer equals
        // stillAddress_ and is ignored.
        if (still == stillAddress_) {
            still_ = std::move(image);
            update();
        }
    });
}

void VideoFallback::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colors.surfaceContainerHighest);
    if (still_) {
        // Scaled to cover, then centred: a 1280 x 720 picture in an 800 x 600 widget becomes about
        // 1067 x 600, and some 133 pixels fall outside on each side.
        const QSizeF scaled = QSizeF(still_->size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QRectF(rect()).center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), *still_);
        QColor veil = theme.colors.surface;
        veil.setAlphaF(0.78);
        painter.fillRect(rect(), veil);
    }
}

} // namespace velmora
