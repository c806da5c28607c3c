#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace velmora {

class VScrollableTab;

// The strip of the templates tab's categories ("All", then each category by name), the selected one
// marked, with 5 of space below it, at most as wide as the list's column and in its middle. A tap
// reports the tab's label.
class LTemplateCategories final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGapBelow = 5;

    LTemplateCategories(QStringList tabs, QString selected, std::function<void(const QString&)> onTap,
                        QWidget* parent = nullptr);

    void setTabs(const QStringList& tabs, const QString& selected);
    VScrollableTab* strip() const { return strip_; }
    const QStringList& tabs() const { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList tabs_;
    VScrollableTab* strip_;
};

} // namespace velmora
