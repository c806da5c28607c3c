/*
 * Arranges gallery examples with plain Qt layouts whose margins are zero, so only the given gaps
 * separate the widgets. A sheet stacks titled blocks, and the row and column helpers make the
 * content to put in them.
 */
#include "gallery_layout.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora::gallery {

Sheet::Sheet(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(28);
}

void Sheet::section(const QString& title, QWidget* content)
{
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new VLabel(title, AppTheme::buildTextTheme().labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant),
                                 block));
    layout->addWidget(content);
    // The cast holds because the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(block);
}

// The holder takes over the widgets as their parent but has none itself until the caller places
// it.
QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch, int gap)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (QWidget* widget : widgets) {
        // Stretched widgets share the width and, with no alignment, fill the height.
        layout->addWidget(widget, stretch ? 1 : 0, stretch ? Qt::Alignment() : Qt::AlignVCenter);
    }
    if (!stretch) {
        // Takes the leftover width, so unstretched widgets stay together at the start.
        layout->addStretch(1);
    }
    return holder;
}

QWidget* column(std::initializer_list<QWidget*> widgets, int gap)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return holder;
}

} // namespace velmora::gallery
