#pragma once

#include "core/theme/theme_color.h"

#include <QWidget>

#include <optional>

namespace velmora {

// One of the application's own pictures (a resource path such as ":/svgs/messages.svg"), `width`
// wide at its own proportions, in the colours of the theme in effect. With a tint every drawn
// pixel takes the tint's colour (a logo in the text colour).
class VSvgPicture : public QWidget {
    Q_OBJECT
public:
    VSvgPicture(const QString& resourcePath, qreal width, std::optional<ThemeColor> tint = std::nullopt,
                QWidget* parent = nullptr);

    // False when the picture could not be read (it then draws nothing).
    bool isValid() const { return aspect_ > 0; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    qreal width_;
    std::optional<ThemeColor> tint_;
    qreal aspect_ = 0;
};

} // namespace velmora
