/*
 * Stacks a title and a subtitle in one column without margins. Both start empty and without a line
 * limit; setTexts fills them, and may be called again to replace the texts in place.
 */
#include "features/library/presentation/widgets/library_title_block.h"

#include "core/common/widgets/v_clamped_text.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QVBoxLayout>

namespace velmora {

LibraryTitleBlock::LibraryTitleBlock(QWidget* parent)
    : QWidget(parent),
      title_(new VClampedText(QString(), textTheme().titleLarge.withSize(kTitleSize).withWeight(600).font(),
                              ThemeColor(&ColorScheme::onSurface), VClampedText::kNoLimit)),
      subtitle_(new VClampedText(QString(), textTheme().bodyMedium.font(), ThemeColor(&ColorScheme::onSurfaceVariant),
                                 VClampedText::kNoLimit, 1.4))
{
    // The two texts are created without a parent; adding them to this widget's layout makes the
    // widget their owner, so they are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(title_);
    column->addWidget(subtitle_);
}

void LibraryTitleBlock::setTexts(const QString& title, const QString& subtitle)
{
    title_->setText(title);
    subtitle_->setText(subtitle);
}

} // namespace velmora
