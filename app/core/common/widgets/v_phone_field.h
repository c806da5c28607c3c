#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/utils/validators.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora {

class VCountryFlag;
class VTextFormField;

// The country button at the start of the phone field: the flag, a drop-down arrow and the dialling code.
class PhoneCountryButton final : public VPressable {
    Q_OBJECT
public:
    explicit PhoneCountryButton(QWidget* parent = nullptr);

    void setCountry(const QString& regionCode, int dialCode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VCountryFlag* flag_;
    QString dial_;
    KeyboardFocus keyboardFocus_{this};
};

struct VPhoneFieldOptions {
    // The country shown until a number says otherwise.
    QString initialCountry = QStringLiteral("CM");
    // Asked first on every check: the caller's rule for an empty number.
    helpers::FieldValidator validator;
    // Every change of the digits or the country.
    std::function<void()> onChanged;
    // Enter in the field.
    std::function<void()> onSubmitted;
};

// An international phone number: a country chosen from a searchable list (its flag and dialling
// code before the digits) and the national digits typed after it. The digits are checked against
// the country as they are typed, and on every country change; a number that does not fit shows the
// "Invalid Mobile Number" message. It takes part in the VForm it sits in.
class VPhoneField : public QWidget {
    Q_OBJECT
public:
    explicit VPhoneField(VPhoneFieldOptions options = {}, QWidget* parent = nullptr);

    // Shows a stored number: its own country and national digits when it carries its dialling code,
    // else the text as it stands with the initial country.
    void setNumber(const QString& stored);
    void setRegion(const QString& regionCode);

    const QString& regionCode() const { return region_; }
    // The digits as typed.
    QString nationalNumber() const;
    // The number in E.164 ("+237671234567") when it is a valid number of the country.
    std::optional<QString> e164() const;

    // Runs the checks and shows the message; true when the number is accepted.
    bool validate();
    std::optional<QString> errorText() const;

    VTextFormField* input() const { return input_; }
    PhoneCountryButton* countryButton() const { return country_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::optional<QString> check(const AppLocalizations& texts, const QString& digits) const;
    void chooseCountry();
    void updateCountryButton();

    VPhoneFieldOptions options_;
    QString region_;
    PhoneCountryButton* country_;
    VTextFormField* input_;
};

} // namespace velmora
