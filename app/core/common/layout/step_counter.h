#pragma once

#include "core/theme/theme_color.h"

#include <QWidget>

namespace velmora {

// The wizard's "Step 2 of 6": a pill of the primary container at 30 % ringed by the primary colour at
// 20 %, its text semi-bold in the flow's colour.
class StepCounter final : public QWidget {
    Q_OBJECT
public:
    explicit StepCounter(ThemeColor color, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    ThemeColor color_;
};

} // namespace velmora
