#pragma once

#include "core/common/widgets/v_text_form_field.h"

namespace velmora {

class VIconButton;

struct VPasswordFieldOptions {
    QString initialValue;
    QString label;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onFieldSubmitted;
};

// A one-line field for a password, checked by the password validator (always), hidden when it
// appears. The eye at its end shows or hides the text; the text stays as it is.
class VPasswordField : public VTextFormField {
    Q_OBJECT
public:
    explicit VPasswordField(VPasswordFieldOptions options, QWidget* parent = nullptr);

    VIconButton* visibilityToggle() const { return toggle_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void toggle();
    void describeToggle();

    VIconButton* toggle_;
};

struct VEmailFieldOptions {
    QString initialValue;
    QString label;
    QString hint;
    std::function<void(const QString&)> onChanged;
    // The e-mail validator when none.
    helpers::FieldValidator validator;
    std::function<void(const QString&)> onFieldSubmitted;
};

// A field for an e-mail address.
class VEmailField : public VTextFormField {
    Q_OBJECT
public:
    explicit VEmailField(VEmailFieldOptions options, QWidget* parent = nullptr);
};

} // namespace velmora
