/*
 * Joins a country button and a text field into one phone number input. region_ holds the chosen
 * country, while the digits live in the text field; check() and e164() combine the two. The
 * country changes through setNumber() or setRegion(), the latter also serving the picker, and each
 * then calls updateCountryButton() so that flag, dialling code and accessible name follow region_.
 * Typing and country changes both run the validation before they tell the caller.
 */
#include "core/common/widgets/v_phone_field.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_country_picker.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/country_names.h"
#include "core/utils/phone_numbers.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr QSizeF kFlagSize(24, 17);
constexpr qreal kArrowSize = 20;
constexpr qreal kGap = 4;
constexpr int kHeight = 32;

} // namespace

PhoneCountryButton::PhoneCountryButton(QWidget* parent)
    : VPressable(parent), flag_(new VCountryFlag(QString(), kFlagSize, 3, this))
{
    setObjectName(QStringLiteral("phoneCountry"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(componentText().fieldInput.font());
    // The flag is a child widget lying over the button; without this it would be the target of
    // clicks made on it, not the button.
    flag_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PhoneCountryButton::setCountry(const QString& regionCode, int dialCode)
{
    flag_->setCode(regionCode);
    // A dial code of 237 reads "+237". Codes differ in length, so the preferred width is announced
    // again below.
    dial_ = QStringLiteral("+%1").arg(dialCode);
    updateGeometry();
    update();
}

// Adds up the same steps from left to right as paintEvent() takes: margin, flag 24, gap 2, arrow
// 20, gap 4, code, end margin. Change the two together, or the code is cut off or left with spare
// room.
QSize PhoneCountryButton::sizeHint() const
{
    const qreal width = tokens::spaceXs + kFlagSize.width() + kGap / 2 + kArrowSize + kGap
        + QFontMetricsF(font()).horizontalAdvance(dial_) + tokens::spaceSm;
    return {qCeil(width), kHeight};
}

void PhoneCountryButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    paintStateLayer(painter, box, tokens::radiusSmall - 2, theme.colors.onSurface,
                    InteractionState::of(*this, keyboardFocus_));
    qreal x = tokens::spaceXs;
    // The flag paints itself as a child, so it is only put in place here; at 32 high its top is
    // (32 - 17) / 2 = 7.5, rounded to 8.
    flag_->move(qRound(x), qRound((height() - kFlagSize.height()) / 2));
    x += kFlagSize.width() + kGap / 2;
    const QColor content = isEnabled() ? theme.colors.onSurfaceVariant : withOpacity(theme.colors.onSurface, 0.38);
    velmora::icon(QStringLiteral("arrow_drop_down"), kArrowSize, content)
        .paint(&painter, QRectF(x, (height() - kArrowSize) / 2, kArrowSize, kArrowSize).toRect());
    x += kArrowSize + kGap;
    painter.setPen(isEnabled() ? theme.colors.onSurface : content);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, dial_);
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, tokens::radiusSmall - 2, theme.components.focusRing);
    }
}

VPhoneField::VPhoneField(VPhoneFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), region_(options_.initialCountry.toUpper()),
      country_(new PhoneCountryButton)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    input_ = new VTextFormField(
        {.prefix = country_,
         .keyboardType = VKeyboardType::phone,
         .onChanged =
             [this](const QString&) {
                 // Checked before the caller is told, so errorText() already fits the new digits
                 // when onChanged reads it.
                 validate();
                 if (options_.onChanged) {
                     options_.onChanged();
                 }
             },
         .validator = [this](const AppLocalizations& texts,
                             const std::optional<QString>& text) { return check(texts, text.value_or(QString())); },
         .onFieldSubmitted =
             [this](const QString&) {
                 if (options_.onSubmitted) {
                     options_.onSubmitted();
                 }
             },
         .maxLines = 1},
        this);
    input_->setObjectName(QStringLiteral("phoneNumber"));
    column->addWidget(input_);
    connect(country_, &QAbstractButton::clicked, this, &VPhoneField::chooseCountry);
    // Focus given to the whole field goes to the digits, not to the country button.
    setFocusProxy(input_);
    updateCountryButton();
}

// The caller's validator comes first and its message wins. Blank text then passes, so whether a
// number is required is left to that validator; anything else must be a valid number of region_.
std::optional<QString> VPhoneField::check(const AppLocalizations& texts, const QString& digits) const
{
    if (options_.validator) {
        if (auto message = options_.validator(texts, digits)) {
            return message;
        }
    }
    if (!digits.trimmed().isEmpty() && !helpers::isValidPhoneNumber(digits, region_)) {
        return texts.core().phoneFieldInvalidNumber();
    }
    return std::nullopt;
}

void VPhoneField::setNumber(const QString& stored)
{
    if (const auto split = helpers::splitPhoneNumber(stored)) {
        // The region is set before the text, so a check set off by the new text uses the right
        // country. "+237671234567" splits into its region and the digits 671234567.
        region_ = split->regionCode;
        input_->setText(split->nationalNumber);
    } else {
        region_ = options_.initialCountry.toUpper();
        input_->setText(stored);
    }
    updateCountryButton();
}

// An unknown code changes nothing and tells nobody. A known one is stored in capitals and reported
// through onChanged, even when it equals the current region.
void VPhoneField::setRegion(const QString& regionCode)
{
    if (!helpers::phoneCountry(regionCode)) {
        return;
    }
    region_ = regionCode.toUpper();
    updateCountryButton();
    // The same digits may be valid in one country and not in another, so they are checked again.
    // An empty field is passed over, so picking a country first does not bring up a message about
    // a missing number.
    if (!nationalNumber().isEmpty()) {
        validate();
    }
    if (options_.onChanged) {
        options_.onChanged();
    }
}

QString VPhoneField::nationalNumber() const
{
    return input_->text();
}

std::optional<QString> VPhoneField::e164() const
{
    return helpers::toE164(nationalNumber(), region_);
}

bool VPhoneField::validate()
{
    return input_->validate();
}

std::optional<QString> VPhoneField::errorText() const
{
    return input_->errorText();
}

// Needed after each change of region_ and of language, since the country's name is written in the
// current locale. A region without a known country falls back to dial code 0 and its bare code as
// the name.
void VPhoneField::updateCountryButton()
{
    const auto country = helpers::phoneCountry(region_);
    country_->setCountry(region_, country ? country->dialCode : 0);
    country_->setAccessibleName(l10n(this).core().phoneFieldChooseCountry(
        country ? helpers::countryNameIn(country->code, l10n(this).localeName()) : region_));
}

void VPhoneField::chooseCountry()
{
    // The picker answers later, not within this call. Passing this as the context drops the answer
    // if the field has been destroyed by then.
    QCoro::connect(showCountryPicker(this, region_), this, [this](const std::optional<QString>& chosen) {
        if (chosen) {
            setRegion(*chosen);
        }
        // Runs whether or not a country was chosen, so closing the picker also leads back to the
        // digits.
        input_->setFocus(Qt::OtherFocusReason);
    });
}

void VPhoneField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateCountryButton();
        // A message on show was made in the old language, so the check is run again to replace it.
        // Without one nothing is checked, so a language change does not bring up an error by
        // itself.
        if (errorText()) {
            validate();
        }
    }
}

} // namespace velmora
