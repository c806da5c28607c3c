#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

class PagedListUpdateCheck;
class VElevatedButton;
class VIcon;
class VLabel;
class VLoader;

// The card after the last item of a fully loaded list: "all caught up" with a button that checks for
// updates, the check while it runs, then the button's countdown until it may check again. It shows
// the list's update check, which outlives it.
class VEndOfListFooter final : public QWidget {
    Q_OBJECT
public:
    VEndOfListFooter(PagedListUpdateCheck& check, std::function<void()> onCheck, QWidget* parent = nullptr);

    VLabel* title() const { return title_; }
    VLabel* subtitle() const { return subtitle_; }
    // Shown while the check may run; the wait button while the countdown runs.
    VElevatedButton* checkButton() const { return checkButton_; }
    VElevatedButton* waitButton() const { return waitButton_; }
    VLoader* spinner() const { return spinner_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();

    PagedListUpdateCheck* check_;
    VIcon* icon_;
    VLabel* title_;
    VLabel* subtitle_;
    VElevatedButton* checkButton_;
    VElevatedButton* waitButton_;
    VLoader* spinner_;
};

} // namespace velmora
