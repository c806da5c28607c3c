/*
 * Lays out a section heading as one row, a fixed-size icon followed by a label that starts empty
 * and is filled by the owner through label().
 */
#include "features/project/presentation/widgets/project_article_detail/article_section_heading.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIconSize = 20;

} // namespace

ArticleSectionHeading::ArticleSectionHeading(const QString& iconName, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(tokens::spaceSm));
    auto* icon = new VIcon(iconName, kIconSize, ThemeColor(&ComponentColors::primaryText), this);
    // The icon only decorates, so a screen reader is left with the title alone.
    hideFromAccessibility(icon);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    label_ = new VLabel(QString(), textTheme().titleMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    // Stretch 1 gives the title all the width the icon leaves.
    row->addWidget(label_, 1);
}

} // namespace velmora
