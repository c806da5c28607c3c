#pragma once

#include <QWidget>

namespace velmora {

// Holds `child` at most `maxWidth` wide (no other limit); the enclosing layout places it.
class ResponsiveConstraint final : public QWidget {
    Q_OBJECT
public:
    ResponsiveConstraint(QWidget* child, qreal maxWidth, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

} // namespace velmora
