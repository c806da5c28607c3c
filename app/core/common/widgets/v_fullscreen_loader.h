#pragma once

#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace velmora {

class VLabel;

struct VFullscreenLoaderOptions {
    // Without a message only the dots show.
    QString message;
    // The medium body style, bold, at 13 when none.
    std::optional<TextStyle> messageStyle;
    // The body style when none.
    std::optional<TextStyle> waitStyle;
    // The primary colour when none.
    std::optional<ThemeColor> color;
};

// The wait view of a page: centred, three dots pulsing one after the other (a cycle every
// 1400 ms), then, with a message, the message and the wait line under them.
class VFullscreenLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1400;
    static constexpr qreal kDotsSize = 20;

    explicit VFullscreenLoader(VFullscreenLoaderOptions options = {}, QWidget* parent = nullptr);

    VLabel* messageLabel() const { return message_; }
    VLabel* waitLabel() const { return wait_; }
    QVariantAnimation& cycle() { return cycle_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Dots;

    void retranslate();

    // Before the dots, which read it.
    QVariantAnimation cycle_;
    Dots* dots_;
    VLabel* message_ = nullptr;
    VLabel* wait_ = nullptr;
};

} // namespace velmora
