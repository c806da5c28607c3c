#pragma once

#include "core/theme/theme_color.h"

#include <QLabel>

#include <optional>

namespace velmora {

struct VTermsPrivacyPolicyOptions {
    // The links' colour; the theme's primary colour when none.
    std::optional<ThemeColor> linkColor;
    // The sentence's colour; the muted text colour when none.
    std::optional<ThemeColor> textColor;
};

// The centred small-print consent sentence with its two links, the terms of service and the
// privacy policy. Each link opens the address of its configuration key in the browser, and does
// nothing when the deployment sets none.
class VTermsPrivacyPolicy : public QLabel {
    Q_OBJECT
public:
    static constexpr auto kTermsKey = "VELMORA_TERMS_OF_SERVICE";
    static constexpr auto kPrivacyKey = "VELMORA_PRIVACY_POLICY";

    explicit VTermsPrivacyPolicy(VTermsPrivacyPolicyOptions options = {}, QWidget* parent = nullptr);

    // Opens the address under a configuration key (kTermsKey or kPrivacyKey), when there is one.
    static void openConfigured(const char* key);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void compose();

    VTermsPrivacyPolicyOptions options_;
    bool composing_ = false;
};

} // namespace velmora
