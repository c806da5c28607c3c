/*
 * Wraps a strip of tabs in a column that keeps it centred and no wider than the content width. The
 * widget keeps its own copy of the labels, so setTabs() can tell whether the strip needs new ones.
 */
#include "features/library/presentation/widgets/l_template_categories.h"

#include "core/common/widgets/v_scrollable_tab.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

// The strip reads the member tabs_, which is declared and so initialised first; the parameter has
// been moved from by then.
LTemplateCategories::LTemplateCategories(QStringList tabs, QString selected, std::function<void(const QString&)> onTap,
                                         QWidget* parent)
    : QWidget(parent), tabs_(std::move(tabs)), strip_(new VScrollableTab(tabs_, selected, std::move(onTap)))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kGapBelow);
    column->setSpacing(0);
    column->addWidget(strip_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LTemplateCategories::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Half the excess goes to each side: 200 over the content width gives 100. A narrower widget
    // gets 0.
    const int side = qMax(0, (width() - int(tokens::contentWide)) / 2);
    layout()->setContentsMargins(side, 0, side, kGapBelow);
}

void LTemplateCategories::setTabs(const QStringList& tabs, const QString& selected)
{
    if (tabs != tabs_) {
        tabs_ = tabs;
        strip_->setTabs(tabs_);
    }
    // Set after the labels, since the selection may name a tab that was just added.
    strip_->setSelectedTab(selected);
}

} // namespace velmora
