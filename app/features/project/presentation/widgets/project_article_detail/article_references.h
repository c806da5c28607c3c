#pragma once

#include "core/common/entity/reference.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace velmora {

class ResearchService;
class VHtmlWidget;
class VLabel;
class VTextButton;

// A paper's numbered references in a framed list: the first kCollapsedCount while collapsed, all of
// them once the button under the list ("Show n More References", then "Show Less References") is
// pressed. Each citation is HTML from outside, sanitised, its bare web addresses made links.
class ArticleReferences final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedCount = 5;

    ArticleReferences(const std::vector<Reference>& references, std::shared_ptr<ResearchService> server,
                      QWidget* parent = nullptr);

    bool showsAll() const { return showAll_; }
    // The citations shown now, in order.
    std::vector<VHtmlWidget*> shownCitations() const;
    // The number badge of each item, in order.
    const std::vector<VLabel*>& badges() const { return badges_; }
    // Null when every reference shows anyway.
    VTextButton* toggle() const { return toggle_; }
    VLabel* heading() const { return heading_; }

private:
    void apply();
    void retranslate();

    struct Item {
        QWidget* row;
        QWidget* divider; // above the row; null for the first
        VHtmlWidget* citation;
    };

    std::vector<Item> items_;
    std::vector<VLabel*> badges_;
    VLabel* heading_;
    VTextButton* toggle_ = nullptr;
    bool showAll_ = false;
};

} // namespace velmora
