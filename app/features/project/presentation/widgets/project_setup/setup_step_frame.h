#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace velmora {

class VLabel;

// The frame every setup step stands in: a vertical scroll over a column that starts with the step's
// heading and its line of what to do. The step adds its content to `column()`; its host gives the
// width (the wizard's column, the edit page's).
class SetupStepFrame : public QScrollArea {
    Q_OBJECT
public:
    explicit SetupStepFrame(QWidget* parent = nullptr);

    void setHeading(const QString& heading, const QString& hint);
    QVBoxLayout* column() const { return column_; }
    VLabel* heading() const { return heading_; }
    VLabel* hint() const { return hint_; }

private:
    QVBoxLayout* column_;
    VLabel* heading_;
    VLabel* hint_;
};

} // namespace velmora
