#pragma once

#include "core/common/entity/article.h"
#include "core/common/enums/article_action.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;

namespace velmora {

class SimpleActionCard;
class VLabel;
class VTextButton;

// The sheet of paper actions on the selected papers: "Choose Action" with the number selected, a grid
// of the four action cards enabled by the selection and the plan, and below the max plan the upgrade
// banner, whose button opens the purchase of the max plan over the sheet.
class ActionBottomSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    static constexpr int kWideColumns = 3;
    static constexpr int kNarrowColumns = 2;
    static constexpr qreal kWideRatio = 0.85;
    static constexpr qreal kNarrowRatio = 0.75;
    static constexpr int kWideFrom = 800;

    ActionBottomSheet(std::vector<Article> selectedArticles, bool isMaxPlan, std::function<void(ArticleAction)> onAction,
                      QWidget* parent = nullptr);

    const std::vector<SimpleActionCard*>& cards() const { return cards_; }
    // The card of an action; null for one the sheet does not offer.
    SimpleActionCard* card(ArticleAction action) const;
    // Null on the max plan.
    QWidget* upgradeBanner() const { return banner_; }
    VTextButton* upgradeButton() const { return upgrade_; }

    QSize sizeHint() const override;

private:
    QWidget* buildUpgradeBanner();

    std::vector<Article> selected_;
    bool isMaxPlan_;
    std::vector<SimpleActionCard*> cards_;
    QWidget* handle_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    VLabel* title_ = nullptr;
    VLabel* count_ = nullptr;
    QWidget* banner_ = nullptr;
    VLabel* bannerTitle_ = nullptr;
    VLabel* bannerText_ = nullptr;
    VTextButton* upgrade_ = nullptr;
};

} // namespace velmora
