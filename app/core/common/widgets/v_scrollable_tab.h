#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QScrollArea;
class QHBoxLayout;

namespace velmora {

class ScrollableTabItem;

// A horizontally scrolling strip of pill-shaped tabs with one selected tab. A tap reports the tab's
// label; the owner passes the new selection back, and the strip then scrolls the selected tab to its
// centre (not when it is first shown). Labels must be unique.
class VScrollableTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    VScrollableTab(const QStringList& tabs, std::optional<QString> selectedTab,
                   std::function<void(const QString&)> onTabSelected, QWidget* parent = nullptr);

    // A new list of tabs: the tabs are made anew.
    void setTabs(const QStringList& tabs);
    // The selected tab (none, or a label that is not a tab: no tab is selected).
    void setSelectedTab(std::optional<QString> selectedTab);

    const std::optional<QString>& selectedTab() const { return selected_; }
    // The tab of a label, or null.
    QWidget* tab(const QString& label) const;
    QScrollArea* scrollArea() const { return scroll_; }
    // The running scroll toward the selection; tests step through it.
    QPropertyAnimation& scrollAnimation() { return scrollAnimation_; }

    // The scroll offset that centres the tab in the strip, within the scrollable range.
    int centringOffset(const QString& label) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollToSelectedTab();

    QStringList tabs_;
    std::optional<QString> selected_;
    std::function<void(const QString&)> onTabSelected_;
    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    std::map<QString, QPointer<ScrollableTabItem>> items_;
    QWidget* leftFade_;
    QWidget* rightFade_;
    QPropertyAnimation scrollAnimation_;
};

} // namespace velmora
