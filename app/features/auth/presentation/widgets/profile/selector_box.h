#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/theme_color.h"

#include <QAbstractButton>

namespace velmora {

// The box of a choice made in a sheet: a leading picture (an icon or a flag), the chosen value or a
// placeholder, and a chevron while it can be opened. A chosen value reads in medium weight and the
// text colour, a placeholder in regular weight and the muted colour; disabled, all of it is muted.
class VCountryFlag;

class SelectorBox : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;

    explicit SelectorBox(QWidget* parent = nullptr);

    // The picture before the text: an icon of the icon font, or a country's flag.
    void setLeadingIcon(const QString& name, ThemeColor color);
    void setLeadingFlag(const QString& code);
    // The icon shown, empty while a flag is; the flag, null while an icon is.
    const QString& leadingIcon() const { return iconName_; }
    VCountryFlag* leadingFlag() const;

    void setValue(const QString& text, bool chosen);
    bool isChosen() const { return chosen_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF leadingRect() const;
    QRectF textRect() const;
    QRectF chevronRect() const;

    QString iconName_;
    ThemeColor iconColor_ = ThemeColor(&ColorScheme::onSurfaceVariant);
    VCountryFlag* flag_ = nullptr;
    bool chosen_ = false;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
