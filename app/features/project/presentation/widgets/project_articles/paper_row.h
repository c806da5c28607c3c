#pragma once

#include "core/common/entity/article.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace velmora {

class ImageLoader;
class VArticlesCard;
class VDivider;

// One row of the project's papers: the paper's card, not in selection mode, so a press opens its
// detail page; above every card but the first a divider with 5 on each side, so the dividers stand
// between the cards and none after the last, however many pages are added.
class PaperRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 5;

    explicit PaperRow(std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    void show(const Article& article, int index);

    VArticlesCard* card() const { return card_; }
    VDivider* divider() const { return divider_; }

private:
    std::shared_ptr<ImageLoader> images_;
    QWidget* separator_;
    VDivider* divider_;
    QVBoxLayout* column_;
    QPointer<VArticlesCard> card_;
};

} // namespace velmora
