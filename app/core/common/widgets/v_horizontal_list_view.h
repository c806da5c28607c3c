#pragma once

#include <QWidget>

#include <functional>

class QScrollArea;

namespace velmora {

class VLabel;

struct VHorizontalListViewOptions {
    QString title;
    QString subtitle;
    // Makes the view of item i, parented to the list.
    std::function<QWidget*(int index, QWidget* parent)> itemBuilder;
    // Makes the view between two items; none leaves no gap.
    std::function<QWidget*(QWidget* parent)> separatorBuilder;
    int itemCount = 0;
    // The whole section is painted as a shimmering skeleton while its data loads.
    bool isLoading = false;
    // The height of the row of items.
    int height = 120;
};

// A titled section with a horizontally scrolling row of items of a fixed height.
class VHorizontalListView : public QWidget {
    Q_OBJECT
public:
    explicit VHorizontalListView(VHorizontalListViewOptions options, QWidget* parent = nullptr);

    bool isLoading() const { return options_.isLoading; }
    QScrollArea* list() const { return list_; }
    VLabel* titleLabel() const { return title_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Skeleton;

    VHorizontalListViewOptions options_;
    VLabel* title_;
    VLabel* subtitle_;
    QScrollArea* list_;
    Skeleton* skeleton_ = nullptr;
};

} // namespace velmora
