#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class VTapArea;

// The bottom navigation of narrow windows: one destination per tab, the selected one on a pill in
// the primary colour with its icon in white.
class HomeBottomNavigation : public QWidget {
    Q_OBJECT
public:
    struct Destination {
        QString icon;
        QString label;
    };

    static constexpr int kHeight = 60;

    HomeBottomNavigation(std::vector<Destination> destinations, std::function<void(int)> onSelected,
                         QWidget* parent = nullptr);

    void setSelected(int index);
    int selected() const { return selected_; }
    VTapArea* destination(int index) const { return buttons_.at(std::size_t(index)); }
    void setDestinations(std::vector<Destination> destinations);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<VTapArea*> buttons_;
    int selected_ = 0;
};

} // namespace velmora
