#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QVariantAnimation>

namespace velmora {

class VLoader;

// A small rounded chip with an icon and a label: the answer's Copy, Export and Share, and Retry on a
// failed message. Muted at rest, primary while active, red for Retry; while loading a spinner stands
// for the icon. A new icon cross-fades in over 300 ms. Its press stays attached in every state.
class ChatPillButton final : public VPressable {
    Q_OBJECT
public:
    enum class Tone { muted, primary, error };
    static constexpr int kFadeMs = 300;
    static constexpr qreal kIcon = 16;

    ChatPillButton(QString iconName, QString label, QWidget* parent = nullptr);

    void setIconName(const QString& name);
    void setLabel(const QString& label);
    void setTone(Tone tone);
    void setLoading(bool loading);

    const QString& iconName() const { return icon_; }
    const QString& label() const { return label_; }
    Tone tone() const { return tone_; }
    bool isLoading() const { return loading_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    QString icon_;
    QString previousIcon_;
    QString label_;
    Tone tone_ = Tone::muted;
    bool loading_ = false;
    VLoader* loader_;
    QVariantAnimation fade_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
