#pragma once

#include <QScrollArea>

#include <optional>

namespace velmora {

// A vertical scroll view of `child` between equal side paddings worked out from the window width
// on every resize (no top or bottom padding). Without `maxWidth` the content column is
// `tokens::contentWide` wide on desktop windows, within paddings of 16 to 400; with it, exactly
// `maxWidth` wide.
class ResponsiveScroll final : public QScrollArea {
    Q_OBJECT
public:
    explicit ResponsiveScroll(QWidget* child, std::optional<qreal> maxWidth = std::nullopt, QWidget* parent = nullptr);

    // The padding on each side in a window `windowWidth` wide.
    static qreal sidePadding(qreal windowWidth, std::optional<qreal> maxWidth);

    qreal currentSidePadding() const { return padding_; }
    QWidget* child() const { return child_; }

private:
    void updatePadding();

    QWidget* child_;
    std::optional<qreal> maxWidth_;
    qreal padding_ = 0;
};

} // namespace velmora
