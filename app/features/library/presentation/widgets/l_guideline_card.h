#pragma once

#include "core/common/entity/guideline.h"
#include "core/common/widgets/v_download_button.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QHBoxLayout;

namespace velmora {

class FileDownloads;
class LibraryImage;
class LibraryImages;
class VClampedText;

// An institute's guideline as a lightly raised card, corners of 16: the institute's picture 72 × 72,
// its name (at most two lines) and the button that downloads its guideline, named, also as its
// tooltip, after the institute. A click on the card itself does nothing. A card is handed from
// institute to institute as a list scrolls.
class LGuidelineCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 72;
    static constexpr int kPadding = 12;

    LGuidelineCard(LibraryImages& images, std::shared_ptr<FileDownloads> downloads, QWidget* parent = nullptr);

    void show(const Guideline& guideline);
    const Guideline& shown() const { return guideline_; }

    VClampedText* nameText() const { return name_; }
    VDownloadButton* downloadButton() const { return download_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    std::shared_ptr<FileDownloads> downloads_;
    Guideline guideline_;
    QHBoxLayout* row_;
    LibraryImage* picture_;
    VClampedText* name_;
    QWidget* downloadSlot_;
    QPointer<VDownloadButton> download_;
};

} // namespace velmora
