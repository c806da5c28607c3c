#pragma once

#include "core/common/widgets/v_elevated_button.h"

#include <optional>

namespace velmora {

// "Subscribe Now": opens the research-point packages with the package of `slug` chosen (any case),
// or the first package without one.
class VBuyPointButton : public VElevatedButton {
    Q_OBJECT
public:
    explicit VBuyPointButton(std::optional<QString> slug = std::nullopt, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    std::optional<QString> slug_;
};

} // namespace velmora
