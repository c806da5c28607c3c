#pragma once

#include "features/auth/presentation/widgets/slogan_typewriter.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace velmora {

class Clock;
class VLabel;

// The landing slogan: the lead on its own line, then one sentence, its start and the typed ending in
// the accent colour flowing on together as the width allows. The sentence is at least 60 high and
// as high as its longest ending needs, so typing moves nothing.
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
    void compose();
    void fitRow(int width);

    std::shared_ptr<const Clock> clock_;
    qint64 startedAt_;
    SloganTypewriter typewriter_;
    bool shown_ = false;
    VLabel* lead_;
    VLabel* sentence_;
    QWidget* row_;
    QString start_;
    QString typed_;
    QTimer typing_;
};

} // namespace velmora
