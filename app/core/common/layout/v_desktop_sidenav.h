#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace velmora {

class AppRouter;
class RailItem;

// The desktop rail of the home shell: the six main tabs at the top and the account items at the
// bottom, each a rounded icon button with its label as a tooltip. The selection follows the location
// shown (an account item's path selects that item and no tab); a press selects the item and goes to
// its path (Downloads is pushed, Sign Out only goes to the sign-out route).
class VDesktopSidenav : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString icon;
        QString label;
        QString path;
        // The filled variant shown while selected (navigation items).
        QString selectedIcon;
        // Performs an action instead of selecting a page (footer items).
        bool isAction = false;
    };

    static constexpr int kWidth = 64;
    // Its share of a very wide window would stretch it; past this it leaves the rest to the tab.
    static constexpr int kMaxWidth = 80;

    explicit VDesktopSidenav(QWidget* parent = nullptr);

    // In the current language of `context`.
    static std::vector<Item> navigationItems(const QWidget* context);
    static std::vector<Item> footerItems(const QWidget* context);

    int selectedIndex() const { return selected_; }
    std::optional<int> selectedFooterIndex() const { return selectedFooter_; }
    // The item buttons, navigation items first.
    std::vector<QAbstractButton*> buttons() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void matchLocation(const QString& location);
    void handleNavigation(int index);
    void handleFooterAction(int index);
    void refresh();
    void retranslate();

    int selected_ = 0;
    std::optional<int> selectedFooter_;
    std::vector<RailItem*> buttons_;
    QPointer<AppRouter> router_;
};

} // namespace velmora
