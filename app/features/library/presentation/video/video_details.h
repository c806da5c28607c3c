#pragma once

#include <QWidget>

namespace velmora {

class VHtmlWidget;
class VLabel;
class VTextButton;
class VideoPositionPill;

// Under the player: the video's title, with several videos its place in the playlist, and its
// description, held to three lines with "Show More" when it needs more.
class VideoDetails final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedLines = 3;

    explicit VideoDetails(bool showPosition, QWidget* parent = nullptr);

    // The title, the position's text, and the description (HTML; none when empty). A new description
    // starts collapsed.
    void showVideo(const QString& title, const QString& position, const QString& description);
    bool isExpanded() const { return expanded_; }
    VTextButton* toggle() const { return toggle_; }
    VideoPositionPill* positionPill() const { return position_; }
    VLabel* title() const { return title_; }

signals:
    void expandedChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void flip();
    void measure();
    void retranslate();

    VLabel* title_;
    VideoPositionPill* position_ = nullptr;
    VHtmlWidget* description_;
    VTextButton* toggle_;
    QString plainDescription_;
    bool expanded_ = false;
};

} // namespace velmora
