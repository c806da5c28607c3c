#pragma once

#include "core/theme/theme_color.h"

#include <QLabel>

#include <memory>
#include <optional>

namespace velmora {

class AppConfig;

struct VTermsPrivacyPolicyOptions {
    // The links' colour; the theme's primary colour when none.
    std::optional<ThemeColor> linkColor;
    // The sentence's colour; the muted text colour when none.
    std::optional<ThemeColor> textColor;
    // Where the links' addresses are read; without it (or before it is loaded) they do nothing.
    std::shared_ptr<const AppConfig> config;
};

// The centred small-print consent sentence with its two links, the terms of service and the
// privacy policy. Each link opens the address of its configuration key in the browser, and does
// nothing when the deployment sets none. Each link is one Tab stop (Tab lands on the first link, not
// on the sentence) and a link of its own for screen readers.
class VTermsPrivacyPolicy : public QLabel {
    Q_OBJECT
public:
    static constexpr auto kTermsKey = "VELMORA_TERMS_OF_SERVICE";
    static constexpr auto kPrivacyKey = "VELMORA_PRIVACY_POLICY";

    explicit VTermsPrivacyPolicy(VTermsPrivacyPolicyOptions options = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;

private:
    void compose();
    // Opens the address under a configuration key (kTermsKey or kPrivacyKey), when there is one.
    void openConfigured(const char* key) const;

    VTermsPrivacyPolicyOptions options_;
    bool composing_ = false;
};

} // namespace velmora
