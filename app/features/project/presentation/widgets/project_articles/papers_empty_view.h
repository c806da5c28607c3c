#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class VElevatedButton;
class VLabel;

// What the papers tab shows while the project has no paper: an invitation to let Nerith search,
// with what Nerith does, two people's words and the button that runs `onFind`. At most 500 wide, at
// the top centre of the space it is given.
class PapersEmptyView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 500;

    explicit PapersEmptyView(std::function<void()> onFind, QWidget* parent = nullptr);

    VElevatedButton* findButton() const { return find_; }
    // Every text the view shows, top to bottom.
    QStringList texts() const;

private:
    VLabel* title_;
    VLabel* lead_;
    VLabel* heading_;
    std::vector<VLabel*> points_;
    std::vector<VLabel*> testimonials_;
    VElevatedButton* find_;
    VLabel* closing_;
    VLabel* emoji_;
};

} // namespace velmora
