#pragma once

#include "core/common/entity/guideline.h"

#include <QWidget>

#include <memory>

namespace velmora {

class FileDownloads;
class LGuidelineCard;
class LibraryImages;
class LibraryTitleBlock;

// One row of the guidelines list: over the first institute the list's title block, then the
// institute's card and a divider, 5 above and below it, after every card.
class GuidelineRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 5;
    static constexpr int kTitleGap = 10;
    static constexpr int kTitleInset = 10;

    GuidelineRow(LibraryImages& images, std::shared_ptr<FileDownloads> downloads, QWidget* parent = nullptr);

    void show(const Guideline& guideline, int index);

    QWidget* heading() const { return heading_; }
    LGuidelineCard* card() const { return card_; }

private:
    QWidget* heading_;
    LGuidelineCard* card_;
};

// The guidelines list's title block, 10 in from the sides, in the window's language.
LibraryTitleBlock* guidelinesTitleBlock();

} // namespace velmora
