#pragma once

#include <QWidget>

namespace velmora {

class VLabel;

// The top of a wizard step: its question in bold and a line that says what to do.
class StepHeading : public QWidget {
    Q_OBJECT
public:
    explicit StepHeading(QWidget* parent = nullptr);

    void setTexts(const QString& heading, const QString& line);
    VLabel* heading() const { return heading_; }
    VLabel* line() const { return line_; }

private:
    VLabel* heading_;
    VLabel* line_;
};

} // namespace velmora
