#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// One emoji of the colour emoji font, large, growing and shrinking gently without end.
class PulsingEmoji final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 88;
    static constexpr int kPulseMs = 1600;

    explicit PulsingEmoji(QString emoji, QWidget* parent = nullptr);

    const QString& emoji() const { return emoji_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString emoji_;
    QVariantAnimation pulse_;
};

} // namespace velmora
