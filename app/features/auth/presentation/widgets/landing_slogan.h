#pragma once

#include "features/auth/presentation/widgets/slogan_typewriter.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace velmora {

class Clock;
class VLabel;

// The landing slogan: the lead on its own line, then a row 60 to 100 high with the start of the
// sentence (3 parts of its width) and the typed ending in the accent colour (4 parts). The row is
// as high as the longest ending needs, so typing moves nothing.
class LandingSlogan : public QWidget {
    Q_OBJECT
public:
    explicit LandingSlogan(std::shared_ptr<const Clock> clock = nullptr, QWidget* parent = nullptr);

    // The ending's text as typed now.
    QString typed() const;
    // Types what the clock says now; the typing timer calls it every 40 ms.
    void tick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void fitRow(int width);

    std::shared_ptr<const Clock> clock_;
    qint64 startedAt_;
    SloganTypewriter typewriter_;
    bool shown_ = false;
    VLabel* lead_;
    VLabel* start_;
    VLabel* ending_;
    QWidget* row_;
    QTimer typing_;
};

} // namespace velmora
