/*
 * Builds the sheet from a fixed copy of the selection and the plan, then lets the window's width
 * choose its shape. The constructor makes a card for each action definition, settles whether it is
 * enabled and gives it a handler that passes the action to onAction. ActionGrid places the cards
 * by hand, since their height depends on their width. The words come from the translation
 * callback, which matches cards to fresh definitions by position, so cards_ must keep the order of
 * actionDefinitions.
 */
#include "features/chat/presentation/widgets/action_bottom_sheet.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/accessibility.h"
#include "core/responsive/window_size_watcher.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/action_definition.h"
#include "features/chat/presentation/widgets/simple_action_card.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kPadding = 20;
constexpr int kPreferredWidth = 500;
constexpr int kCloseButtonRoom = 32;

bool wideWindow(const QWidget* widget)
{
    // The top-level window is measured, not the widget, so the sheet and its grid switch at the
    // same width whatever their own sizes. Outside a larger window, window() is the topmost
    // ancestor or the widget itself.
    return widget->window()->width() >= ActionBottomSheet::kWideFrom;
}

// The cards in rows of three (two on a narrow window), each as wide as a column and as high as its
// ratio makes it, 12 apart both ways; its height follows its width.
class ActionGrid final : public QWidget {
public:
    explicit ActionGrid(QWidget* parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // With a Fixed vertical policy and height for width, a layout that supports it asks
        // heightForWidth and neither stretches nor squeezes the rows.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void add(QWidget* card) { cards_.push_back(card); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int columns = this->columns();
        // Rounds up to whole rows: four cards in three columns give (4 + 2) / 3 = 2. At width 460
        // on a wide window a card is 145 by 171, so the height is 2 * 171 + 12 = 354. With no
        // cards there are 0 rows, and qMax keeps the gaps from going negative.
        const int rows = (int(cards_.size()) + columns - 1) / columns;
        return rows * cardHeight(width) + qMax(0, rows - 1) * ActionBottomSheet::kSpacing;
    }
    QSize sizeHint() const override { return {kPreferredWidth - 2 * kPadding, heightForWidth(kPreferredWidth - 2 * kPadding)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    bool event(QEvent* event) override
    {
        // Being shown or given another parent can bring the grid into a window with another column
        // count without resizing it. The cards are therefore placed again and the layout is told
        // that the size hint may have changed.
        if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
            place();
            updateGeometry();
        }
        return QWidget::event(event);
    }

private:
    int columns() const { return wideWindow(this) ? ActionBottomSheet::kWideColumns : ActionBottomSheet::kNarrowColumns; }
    int cardWidth(int width) const
    {
        const int columns = this->columns();
        // The gaps come off before the division, which drops the remainder: 460 - 24 = 436 gives
        // three columns of 145 and leaves one pixel free at the right.
        return (width - (columns - 1) * ActionBottomSheet::kSpacing) / columns;
    }
    int cardHeight(int width) const
    {
        const qreal ratio = wideWindow(this) ? ActionBottomSheet::kWideRatio : ActionBottomSheet::kNarrowRatio;
        return qRound(cardWidth(width) / ratio);
    }
    void place()
    {
        // The rows' height follows the width given; a layout that does not ask for it still keeps it.
        if (const int needed = heightForWidth(width()); minimumHeight() != needed) {
            // A new minimum makes the parent layout run again, which may resize the grid and come
            // back here; the comparison above ends that once the height fits.
            setMinimumHeight(needed);
        }
        const int columns = this->columns();
        const int w = cardWidth(width());
        const int h = cardHeight(width());
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            // Cards fill row by row: with three columns, index 3 lands in row 1, column 0, at y =
            // h + 12.
            const int row = int(i) / columns;
            const int column = int(i) % columns;
            cards_[i]->setGeometry(column * (w + ActionBottomSheet::kSpacing), row * (h + ActionBottomSheet::kSpacing), w, h);
        }
    }

    std::vector<QWidget*> cards_;
};

} // namespace

ActionBottomSheet::ActionBottomSheet(std::vector<Article> selectedArticles, bool isMaxPlan,
                                     std::function<void(ArticleAction)> onAction, QWidget* parent)
    : QWidget(parent), selected_(std::move(selectedArticles)), isMaxPlan_(isMaxPlan)
{
    setObjectName(QStringLiteral("actionSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, qRound(tokens::spaceSm), kPadding, kPadding);
    column->setSpacing(qRound(tokens::spaceLg));

    // The handle of a sheet; it is a picture only (the sheet does not follow a drag).
    handle_ = new VSurface({.fill = ThemeColor(&ColorScheme::onSurfaceVariant).withOpacity(0.4), .radius = 2}, this);
    // The height is twice the fill's radius of 2, which makes the ends half circles.
    handle_->setFixedSize(36, 4);
    hideFromAccessibility(handle_);
    column->addWidget(handle_, 0, Qt::AlignHCenter);

    header_ = new QHBoxLayout;
    auto* header = header_;
    header->setSpacing(qRound(tokens::spaceMd));
    title_ = new VLabel(QString(), textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    title_->setObjectName(QStringLiteral("sheetTitle"));
    count_ = new VLabel(QString(), textTheme().labelLarge.withWeight(600), ThemeColor(&ComponentColors::primaryText), this);
    count_->setObjectName(QStringLiteral("sheetCount"));
    header->addWidget(title_, 1);
    header->addWidget(count_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* grid = new ActionGrid(this);
    for (ActionDefinition& definition : actionDefinitions(l10n(this).chat())) {
        // Read before the definition is moved into the card below, and decided once, from the
        // sheet's own copies of the selection and the plan.
        const bool enabled = isActionEnabled(definition, selected_, isMaxPlan_);
        const ArticleAction action = definition.action;
        auto* card = new SimpleActionCard(std::move(definition), enabled, isMaxPlan_,
                                          [onAction, action] {
                                              if (onAction) {
                                                  onAction(action);
                                              }
                                          },
                                          grid);
        grid->add(card);
        cards_.push_back(card);
    }
    column->addWidget(grid);

    if (!isMaxPlan_) {
        banner_ = buildUpgradeBanner();
        column->addWidget(banner_);
    }

    // A dialog on a wide window, a sheet on a narrow one: the sheet has the handle, the dialog the
    // close button over its top-right corner, beside the count.
    const auto fitWindow = [this] {
        handle_->setVisible(!wideWindow(this));
        header_->setContentsMargins(0, 0, wideWindow(this) ? kCloseButtonRoom : 0, 0);
    };
    // Called once directly for the first state, then handed to the watcher. It captures only this,
    // so the copy stays valid after the constructor returns, but handle_ and header_ must exist
    // before the first call.
    fitWindow();
    new WindowSizeWatcher(this, fitWindow);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        title_->setText(texts.chat().chatPapersChooseAction());
        count_->setText(texts.chat().chatPapersSelectedCount(int(selected_.size())));
        const std::vector<ActionDefinition> definitions = actionDefinitions(texts.chat());
        // Position ties a card to its definition, and the shorter list ends the loop. Only the
        // definition is passed on; the enabled state and the handler were given at construction.
        for (std::size_t i = 0; i < cards_.size() && i < definitions.size(); ++i) {
            cards_[i]->setDefinition(definitions[i]);
        }
        // On the max plan no banner was built, so its labels and button are null too.
        if (banner_) {
            bannerTitle_->setText(texts.chat().chatPapersUnlockTitle());
            bannerText_->setText(texts.chat().chatPapersUnlockText());
            upgrade_->setText(texts.chat().chatPapersUpgrade());
            upgrade_->setAccessibleName(texts.chat().chatPapersUpgrade());
        }
    });
}

SimpleActionCard* ActionBottomSheet::card(ArticleAction action) const
{
    for (SimpleActionCard* card : cards_) {
        if (card->definition().action == action) {
            return card;
        }
    }
    return nullptr;
}

QSize ActionBottomSheet::sizeHint() const
{
    return {kPreferredWidth, QWidget::sizeHint().height()};
}

// Sets bannerTitle_, bannerText_ and upgrade_ but leaves their words empty for the translation
// callback, so the constructor has to call this before keepTranslated. The caller stores the
// returned widget in banner_.
QWidget* ActionBottomSheet::buildUpgradeBanner()
{
    auto* banner = new VSurface({.fill = ThemeColor(&CustomColors::accent).withOpacity(0.08),
                                 .border = ThemeColor(&CustomColors::accent).withOpacity(0.35),
                                 .radius = tokens::radiusLarge},
                                this);
    banner->setObjectName(QStringLiteral("upgradeBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceMd), qRound(tokens::spaceSm), qRound(tokens::spaceMd));
    row->setSpacing(qRound(tokens::spaceMd));
    auto* rosette = new VIcon(QStringLiteral("workspace_premium"), 28, ThemeColor(&CustomColors::accent), banner);
    hideFromAccessibility(rosette);
    row->addWidget(rosette, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXxs));
    bannerTitle_ = new VLabel(QString(), textTheme().titleSmall.withWeight(700), ThemeColor(&ComponentColors::accentText), banner);
    bannerTitle_->setObjectName(QStringLiteral("upgradeTitle"));
    bannerTitle_->setWordWrap(true);
    bannerText_ = new VLabel(QString(), textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), banner);
    bannerText_->setObjectName(QStringLiteral("upgradeText"));
    bannerText_->setWordWrap(true);
    texts->addWidget(bannerTitle_);
    texts->addWidget(bannerText_);
    row->addLayout(texts, 1);
    upgrade_ = new VTextButton(
        QString(),
        [this] {
            // The purchase opens over the sheet, which stays.
            if (AppRouter* router = AppRouter::of(this)) {
                // The router is looked up at each press, and without one the press does nothing.
                // The slug argument names the plan for the purchase route; the result of push is
                // dropped because nothing here waits for it.
                ArgumentMap arguments;
                arguments.emplace(QStringLiteral("slug"), QStringLiteral("max"));
                [[maybe_unused]] auto pushed = router->push(QStringLiteral("/service-subscribe"), arguments);
            }
        },
        {}, banner);
    upgrade_->setObjectName(QStringLiteral("upgradeButton"));
    row->addWidget(upgrade_, 0, Qt::AlignVCenter);
    return banner;
}

} // namespace velmora
