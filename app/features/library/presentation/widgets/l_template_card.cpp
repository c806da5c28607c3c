/*
 * Shows one template as a card that can be refilled, and rearranges itself between a wide and a
 * narrow form. The constructor builds the fixed parts; show() stores the template and fills them,
 * rebuilding the start of the action row each time but the download button just for another
 * template. arrange() picks the form from the window's width and is run from the constructor, the
 * size watcher and the resize and show events. Texts that depend on the language are set in
 * retranslate().
 */
#include "features/library/presentation/widgets/l_template_card.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/widgets/library_image.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_file_card.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/responsive/window_size_watcher.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

// Used in the wide form; the narrow one keeps the text theme's own size.
constexpr qreal kNameSize = 18;
constexpr int kDesktopPadding = 16;
constexpr int kMobilePadding = 12;
constexpr qreal kMobilePictureRadius = 5;

// The picture of the server's document type; none for a type it does not name.
QString typeResourceOf(const QString& documentType)
{
    // The comparison is exact and case-sensitive, so "PDF" would get no picture.
    if (documentType == u"pdf") {
        return fileTypeImageResource(FileTypeImage::pdf);
    }
    if (documentType == u"word") {
        return fileTypeImageResource(FileTypeImage::word);
    }
    if (documentType == u"powerpoint") {
        return fileTypeImageResource(FileTypeImage::powerpoint);
    }
    // show() takes the empty path to mean that no picture is added.
    return {};
}

ResearchFileDownloadUrl documentOf(const Template& entry)
{
    return {.id = entry.id, .model = QStringLiteral("research.template"), .field = QStringLiteral("document_binary_content")};
}

} // namespace

// The image store is dereferenced here, so it must not be null. The order matters too:
// retranslate() uses the preview button and arrange() the layouts, the picture and the name, so
// both are hooked up after these exist.
LTemplateCard::LTemplateCard(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies))
{
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    picture_ = new LibraryImage(*dependencies_.images, QString(), std::nullopt, {});
    layout_->addWidget(picture_);

    details_ = new QVBoxLayout;
    name_ = new VClampedText(QString(), textTheme().titleLarge.withSize(kNameSize).withWeight(700).font(),
                             ThemeColor(&ColorScheme::onSurface), 2);
    details_->addWidget(name_);
    actions_ = new QHBoxLayout;
    actions_->setContentsMargins(0, 0, 0, 0);
    actions_->setSpacing(0);
    lead_ = new QWidget;
    actions_->addWidget(lead_);
    // Pushes the download and preview buttons to the end of the row, whatever the start holds.
    actions_->addStretch(1);
    downloadSlot_ = new QWidget;
    auto* slot = new QHBoxLayout(downloadSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    actions_->addWidget(downloadSlot_);
    actions_->addSpacing(8);
    preview_ = new VIconButton(QStringLiteral("visibility"), 24, ThemeColor(&ColorScheme::primary), QString());
    preview_->setObjectName(QStringLiteral("previewTemplate"));
    connect(preview_, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so without a handler the click does nothing.
        // The template is read at the time of the click, so one button serves every template the
        // card is handed.
        if (dependencies_.preview) {
            dependencies_.preview(template_);
        }
    });
    actions_->addWidget(preview_);
    details_->addLayout(actions_);
    layout_->addLayout(details_, 1);

    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    new WindowSizeWatcher(this, [this] { arrange(); });
    arrange();
}

void LTemplateCard::show(const Template& entry)
{
    // The same template keeps its button and any download under way; a missing button means that
    // this is the first call or that the button was destroyed.
    const bool another = entry.id != template_.id || !download_;
    template_ = entry;
    // The hash of the image's bytes gives a changed image a new key; without an image the key ends
    // in 0.
    picture_->setPicture(QStringLiteral("research.template/%1/%2").arg(entry.id).arg(entry.image1920 ? qHash(*entry.image1920) : 0),
                         entry.image1920);
    name_->setText(entry.name);
    name_->setToolTip(entry.name);

    // The row's start, made again: the tag, the type's picture.
    auto* lead = new QWidget;
    auto* row = new QHBoxLayout(lead);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Cleared first, so that a template without a tag or a known type reports null and not the
    // widgets of the one before.
    tag_ = nullptr;
    typeIcon_ = nullptr;
    // A category with an empty name counts as none, which avoids an empty tag.
    if (entry.category && !entry.category->name.isEmpty()) {
        auto* tag = new VTag(entry.category->name);
        tag->setObjectName(QStringLiteral("categoryTag"));
        row->addWidget(tag);
        row->addSpacing(10);
        tag_ = tag;
    }
    typeResource_ = typeResourceOf(entry.documentType);
    if (!typeResource_.isEmpty()) {
        auto* picture = new VSvgPicture(typeResource_, kTypeIconWidth);
        picture->setObjectName(QStringLiteral("documentType"));
        row->addWidget(picture);
        typeIcon_ = picture;
    }
    // replaceWidget() hands back the old layout item, which the caller must delete. That does not
    // delete the widget, so the old lead goes separately, taking its tag and picture with it.
    delete actions_->replaceWidget(lead_, lead);
    delete lead_;
    lead_ = lead;

    // A new button for another template: the one it replaces cancels what it was fetching.
    if (another) {
        // The slot then holds just the new button, as a deleted widget leaves its layout by
        // itself.
        delete download_.data();
        auto* download = new VDownloadButton(dependencies_.downloads, documentOf(entry), QString(),
                                             {.iconSize = 24, .color = ThemeColor(&ColorScheme::primary)});
        download->setObjectName(QStringLiteral("downloadTemplate"));
        downloadSlot_->layout()->addWidget(download);
        download_ = download;
    }
    // Needed even when the button was kept, since the name may have changed under the same id; the
    // new button starts with an empty file name.
    retranslate();
}

void LTemplateCard::retranslate()
{
    const LibraryTexts& texts = l10n(this).library();
    preview_->setAccessibleName(texts.libraryTemplatePreview());
    preview_->setToolTip(texts.libraryTemplatePreview());
    if (download_) {
        download_->setFileName(texts.libraryTemplateFileName(template_.name));
    }
}

void LTemplateCard::arrange()
{
    // The window's width decides, not the card's own.
    const DeviceType form = deviceTypeFor(windowWidth(this));
    // form_ starts as desktop, so without arranged_ the first call in a wide window would return
    // here and leave the margins, fonts and picture shape unset. Later it spares the work while
    // the form stays the same.
    if (arranged_ && form == form_) {
        return;
    }
    arranged_ = true;
    form_ = form;
    const bool desktop = form == DeviceType::desktop;
    layout_->setDirection(desktop ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In the wide form the width is fixed and just the left corners are rounded, with the card's
    // own radius, as the picture lies along its left edge. In the narrow form the height is fixed
    // instead.
    picture_->setShape(desktop ? LibraryImage::Options{.width = kPictureSize, .radius = tokens::radiusMedium, .leftCornersOnly = true}
                               : LibraryImage::Options{.height = kPictureSize, .radius = kMobilePictureRadius});
    const int padding = desktop ? kDesktopPadding : kMobilePadding;
    details_->setContentsMargins(padding, padding, padding, padding);
    details_->setSpacing(desktop ? 12 : 8);
    details_->setAlignment(desktop ? Qt::AlignVCenter : Qt::Alignment());
    name_->setFont(desktop ? textTheme().titleLarge.withSize(kNameSize).withWeight(700).font()
                           : textTheme().titleLarge.withWeight(700).font());
    name_->setMaxLines(desktop ? 2 : 1);
    // Tells the parent's layout that the size hint may have changed.
    updateGeometry();
}

void LTemplateCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void LTemplateCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A card may be built before it is placed in its window, so the width is looked at again once
    // it is shown.
    arrange();
}

void LTemplateCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSurface(painter, QRectF(rect()), {.fill = ThemeColor(&ColorScheme::surfaceContainer), .radius = tokens::radiusMedium},
                 appTheme(this));
}

} // namespace velmora
