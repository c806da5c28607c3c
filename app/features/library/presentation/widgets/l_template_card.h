#pragma once

#include "core/common/entity/template.h"
#include "core/common/widgets/v_download_button.h"
#include "core/responsive/device_type.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace velmora {

class FileDownloads;
class LibraryImage;
class LibraryImages;
class VClampedText;
class VIconButton;

// A template as a flat card in the surface-container colour, corners of 12. Wide windows (from 800):
// the picture 180 wide along the left edge, then the name (at most two lines) over the action row.
// Narrow ones: the picture across the top, 180 high, then the name on one line and the action row. The
// action row: the category's tag when it has one, the document type's picture (pdf, Word or PowerPoint;
// none for another type), then at the end the download button for the template's document and the
// button that opens its PDF preview. A card is handed from template to template as a list scrolls.
class LTemplateCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 180;
    static constexpr int kTypeIconWidth = 15;

    struct Dependencies {
        LibraryImages* images;
        std::shared_ptr<FileDownloads> downloads;
        // Opens the template's preview over the window.
        std::function<void(const Template&)> preview;
    };

    explicit LTemplateCard(Dependencies dependencies, QWidget* parent = nullptr);

    void show(const Template& entry);
    const Template& shown() const { return template_; }
    DeviceType form() const { return form_; }

    VClampedText* nameText() const { return name_; }
    // The category's tag, or null.
    QWidget* tag() const { return tag_; }
    // The document type's picture, or null.
    QWidget* typeIcon() const { return typeIcon_; }
    QString typeIconResource() const { return typeResource_; }
    VDownloadButton* downloadButton() const { return download_; }
    VIconButton* previewButton() const { return preview_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    void retranslate();

    Dependencies dependencies_;
    Template template_;
    DeviceType form_ = DeviceType::desktop;
    bool arranged_ = false;
    QBoxLayout* layout_;
    LibraryImage* picture_;
    QVBoxLayout* details_;
    VClampedText* name_;
    QHBoxLayout* actions_;
    QWidget* lead_;
    QWidget* downloadSlot_;
    QPointer<QWidget> tag_;
    QPointer<QWidget> typeIcon_;
    QString typeResource_;
    QPointer<VDownloadButton> download_;
    VIconButton* preview_;
};

} // namespace velmora
