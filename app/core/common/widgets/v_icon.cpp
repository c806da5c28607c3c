/*
 * Paints one icon in a theme colour that is resolved at each repaint, so a theme change needs no
 * stored colour updated. The setters store their value and schedule a repaint.
 */
#include "core/common/widgets/v_icon.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

namespace velmora {

VIcon::VIcon(const QString& name, qreal size, ThemeColor color, QWidget* parent, IconStyle style)
    : QWidget(parent), name_(name), size_(size), color_(std::move(color)), style_(style)
{
    setFixedSize(sizeHint());
    // Clicks go to the widget beneath the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VIcon::setName(const QString& name)
{
    name_ = name;
    update();
}

void VIcon::setColor(ThemeColor color)
{
    color_ = std::move(color);
    update();
}

QSize VIcon::sizeHint() const
{
    // Rounded up, so 17.5 gives a side of 18.
    const int side = qCeil(size_);
    return {side, side};
}

void VIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    icon(name_, size_, color_.resolve(appTheme(this)), style_)
        .paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace velmora
