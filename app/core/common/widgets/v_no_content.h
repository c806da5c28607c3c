#pragma once

#include <QWidget>

#include <vector>

namespace velmora {

class VLabel;

struct VNoContentOptions {
    QString title;
    QString subtitle;
    // The picture above the title (usually a VSvgPicture); the panel takes it, as it takes the actions.
    QWidget* illustration = nullptr;
    // One action under the texts, then every element of `actions`.
    QWidget* action = nullptr;
    std::vector<QWidget*> actions;
};

// The empty-state panel: 90 % of the window's width (at most the width it is given) and at least
// half its height, centred, in the surface-container colour, holding the illustration, the bold
// title, the centred subtitle and the actions, centred vertically.
class VNoContent : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kWidthFactor = 0.9;
    static constexpr qreal kHeightFactor = 0.5;

    explicit VNoContent(VNoContentOptions options, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);

    QWidget* panel() const { return panel_; }
    VLabel* titleLabel() const { return title_; }
    VLabel* subtitleLabel() const { return subtitle_; }

private:
    void fitWindow();

    QWidget* panel_;
    VLabel* title_;
    VLabel* subtitle_;
};

} // namespace velmora
