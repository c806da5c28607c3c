#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>

#include <memory>

namespace velmora {

class AuthBloc;
class VLoader;
class VSvgPicture;

// "Continue with Google": a full-width white pill, 40 high, with a thin outline, the Google mark and
// the label in black in both themes. It asks AuthBloc to sign in with Google; while that runs it is
// disabled and shows a small spinner instead of mark and label. Failures are the landing page's to show.
class GoogleButton : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr qreal kLogoSize = 20;

    explicit GoogleButton(std::shared_ptr<AuthBloc> bloc, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setLoading(bool loading);
    void place();
    qreal contentWidth() const;

    std::shared_ptr<AuthBloc> bloc_;
    VSvgPicture* logo_;
    VLoader* loader_;
    bool loading_ = false;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
