#pragma once

#include "core/theme/app_fonts.h"
#include "core/theme/theme_color.h"

#include <QWidget>

namespace velmora {

// One icon of the icon font as a view: `size` square, in a colour of the theme that it follows.
class VIcon : public QWidget {
    Q_OBJECT
public:
    VIcon(const QString& name, qreal size, ThemeColor color, QWidget* parent = nullptr,
          IconStyle style = IconStyle::outlined);

    void setName(const QString& name);
    void setColor(ThemeColor color);
    const QString& name() const { return name_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    qreal size_;
    ThemeColor color_;
    IconStyle style_;
};

} // namespace velmora
