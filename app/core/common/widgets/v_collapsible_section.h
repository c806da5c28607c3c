#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace velmora {

// A titled section whose children fold away when its title row is pressed (or activated with the
// keyboard). It starts expanded; the change of height takes 200 ms, the content clipped meanwhile.
class VCollapsibleSection : public QWidget {
    Q_OBJECT
public:
    VCollapsibleSection(const QString& title, const std::vector<QWidget*>& children, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    QAbstractButton* titleRow() const { return titleRow_; }
    QWidget* body() const { return body_; }
    // The running fold; tests step through it.
    QVariantAnimation& foldAnimation() { return fold_; }

    void toggle();

private:
    QAbstractButton* titleRow_;
    QWidget* body_;
    bool expanded_ = true;
    QVariantAnimation fold_;
};

} // namespace velmora
