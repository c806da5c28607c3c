/*
 * Draws one institute's guideline as a row of picture, name and download button, and can be
 * refilled with another institute. The constructor builds the row empty; show() stores the
 * guideline, then fills the picture and the name and, where needed, makes a new button.
 * retranslate() names the file to download from the stored guideline, so show() calls it last, and
 * a change of language can repeat it without new data.
 */
#include "features/library/presentation/widgets/l_guideline_card.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/library_image.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kShadowOpacity = 0.12;

// Points the download at one binary field of the institute's record; the id is the part that
// differs between cards.
ResearchFileDownloadUrl guidelineOf(const Guideline& guideline)
{
    return {.id = guideline.id, .model = QStringLiteral("academic.institute"), .field = QStringLiteral("guideline_binary_content")};
}

} // namespace

LGuidelineCard::LGuidelineCard(LibraryImages& images, std::shared_ptr<FileDownloads> downloads, QWidget* parent)
    : QWidget(parent), downloads_(std::move(downloads))
{
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row_->setSpacing(0);
    picture_ = new LibraryImage(images, QString(), std::nullopt,
                                {.height = kPictureSize, .width = kPictureSize, .radius = tokens::radiusMedium});
    row_->addWidget(picture_, 0, Qt::AlignVCenter);
    row_->addSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 6);
    name_ = new VClampedText(QString(), textTheme().titleLarge.withWeight(600).font(), ThemeColor(&ColorScheme::onSurface), 2);
    texts->addWidget(name_);
    // The stretch of 1 gives the name all the width that the picture, the gaps and the button
    // leave over.
    row_->addLayout(texts, 1);
    row_->addSpacing(8);
    // The slot holds the button's place in the row, so show() can swap the button without touching
    // the rest of the layout.
    downloadSlot_ = new QWidget;
    auto* slot = new QHBoxLayout(downloadSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    row_->addWidget(downloadSlot_, 0, Qt::AlignVCenter);
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
}

void LGuidelineCard::show(const Guideline& guideline)
{
    // The same id keeps the button, and with it a download under way. The test for a missing
    // button covers the first call, when an id equal to the default one would otherwise leave the
    // slot empty.
    const bool another = guideline.id != guideline_.id || !download_;
    guideline_ = guideline;
    // The hash changes the key when the same institute gets a new image; institute 7 without an
    // image gives "academic.institute/7/0".
    picture_->setPicture(
        QStringLiteral("academic.institute/%1/%2").arg(guideline.id).arg(guideline.image1920 ? qHash(*guideline.image1920) : 0),
        guideline.image1920);
    name_->setText(guideline.name);
    // A new button for another institute: the one it replaces cancels what it was fetching.
    if (another) {
        // Deleting the old button also takes it out of the slot's layout, and the QPointer turns
        // null; on the first call there is nothing to delete.
        delete download_.data();
        auto* download = new VDownloadButton(downloads_, guidelineOf(guideline), QString(),
                                             {.iconSize = 24, .color = ThemeColor(&ColorScheme::primary), .nameAsTooltip = true});
        download->setObjectName(QStringLiteral("downloadGuideline"));
        downloadSlot_->layout()->addWidget(download);
        download_ = download;
    }
    retranslate();
}

void LGuidelineCard::retranslate()
{
    // A change of language can come before the first show(), when there is no button yet.
    if (download_) {
        download_->setFileName(l10n(this).library().libraryGuidelineFileName(guideline_.name));
    }
}

void LGuidelineCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Lifted a little off the list: a soft shadow below the surface.
    const AppTheme& theme = appTheme(this);
    // The inset leaves room inside the widget for the shadow, which would be cut off at its edge:
    // a card of 300 × 96 paints a surface of 298 × 95.
    paintSurface(painter, QRectF(rect()).adjusted(1, 0, -1, -1),
                 {.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                  .radius = tokens::radiusLarge,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(kShadowOpacity),
                                          .blur = 2,
                                          .offset = QPointF(0, 0.5)}},
                 theme);
}

} // namespace velmora
