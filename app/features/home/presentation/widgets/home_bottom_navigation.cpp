/*
 * Builds a row of equally wide tap areas, each with an icon on a pill above a label, and paints
 * the bar behind them. A tap only passes its index to the callback; the highlight moves when the
 * owner calls setSelected. The buttons are made once, in the constructor, and both setters find
 * the icon and label again among each button's children, with the position in buttons_ as the
 * index.
 */
#include "features/home/presentation/widgets/home_bottom_navigation.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kIcon = 20;
constexpr int kPillWidth = 56;
constexpr int kPillHeight = 28;

// The icon on its pill: primary with a white icon while selected, plain otherwise.
class DestinationIcon : public QWidget {
public:
    DestinationIcon(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon))
    {
        setFixedSize(kPillWidth, kPillHeight);
    }
    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }
    void setIcon(QString icon)
    {
        icon_ = std::move(icon);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (selected_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.colors.primary);
            // Half the height as radius, 14 for 28, turns the ends into half circles.
            painter.drawRoundedRect(QRectF(rect()), kPillHeight / 2.0, kPillHeight / 2.0);
        }
        // Centres the glyph: the middle of the 56 by 28 pill is (28, 14), so the icon of 20 starts
        // at (18, 4).
        const QRectF glyph(QRectF(rect()).center() - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon));
        velmora::icon(icon_, kIcon, selected_ ? QColor(Qt::white) : theme.colors.onSurface,
                      selected_ ? IconStyle::filled : IconStyle::outlined)
            .paint(&painter, glyph.toAlignedRect());
    }

private:
    QString icon_;
    bool selected_ = false;
};

} // namespace

HomeBottomNavigation::HomeBottomNavigation(std::vector<Destination> destinations, std::function<void(int)> onSelected,
                                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bottomNavigation"));
    // Of the 60 pixels, the row's margins leave 52 and the column's 48; pill and spacing take 30,
    // so 18 remain for the label.
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    for (int i = 0; i < int(destinations.size()); ++i) {
        auto* button = new VTapArea([onSelected, i] { onSelected(i); }, {.radius = tokens::radiusMedium}, this);
        auto* column = new QVBoxLayout(button);
        column->setContentsMargins(0, 2, 0, 2);
        column->setSpacing(2);
        // The icon has to be created before the label: DestinationIcon declares no Q_OBJECT, so
        // findChild looks for it as a plain QWidget and returns the button's first one.
        column->addWidget(new DestinationIcon(destinations[std::size_t(i)].icon, button), 0, Qt::AlignHCenter);
        auto* label = new VLabel(destinations[std::size_t(i)].label, textTheme().bodyMedium.withWeight(600), std::nullopt, button);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        button->setAccessibleName(destinations[std::size_t(i)].label);
        AccessibleTraits::of(button).setRole(QAccessible::PageTab);
        row->addWidget(button, 1);
        buttons_.push_back(button);
    }
    setSelected(0);
}

void HomeBottomNavigation::setDestinations(std::vector<Destination> destinations)
{
    // Buttons are neither added nor removed, and the selection stays. If the lists differ in
    // length, the surplus on either side is left alone.
    for (std::size_t i = 0; i < buttons_.size() && i < destinations.size(); ++i) {
        buttons_[i]->findChild<DestinationIcon*>()->setIcon(destinations[i].icon);
        buttons_[i]->findChild<VLabel*>()->setText(destinations[i].label);
        buttons_[i]->setAccessibleName(destinations[i].label);
    }
}

// Does not call the callback, so the owner may call it in answer to a tap. An index without a
// button, such as -1, leaves none highlighted.
void HomeBottomNavigation::setSelected(int index)
{
    selected_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool selected = int(i) == index;
        buttons_[i]->findChild<DestinationIcon*>()->setSelected(selected);
        AccessibleTraits::of(buttons_[i]).setSelected(selected);
        buttons_[i]->findChild<VLabel*>()->setColor(selected ? std::optional(ThemeColor(&ComponentColors::primaryText))
                                                             : std::nullopt);
    }
}

void HomeBottomNavigation::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colors.surface);
    // Painted after the surface, which would otherwise cover it.
    painter.fillRect(QRectF(0, 0, width(), 1), withOpacity(theme.colors.outline, 0.15));
}

} // namespace velmora
