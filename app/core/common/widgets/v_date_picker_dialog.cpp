/*
 * Lets the user choose one day within a range, on a calendar page or by typing it on a second
 * page, and returns it to the coroutine that opened the dialog. The calendar's selection is the
 * lasting state: switching to typing copies it into the text field, and switching back copies a
 * readable typed day to the calendar. Typed text is judged in one function, which the field's
 * validator, the day shown in the header and the final choice share. The chosen day travels as the
 * closing value of the presenter overlay.
 */
#include "core/common/widgets/v_date_picker_dialog.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QStackedLayout>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kWidth = 360;
constexpr qreal kSwitchIconSize = 22;

// What a typed date may look like: the hint's form, with or without leading zeros.
const QString kTypedForms[] = {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy")};

// A name other than "fr" falls back to US English. The territory matters as well as the language:
// QCalendarWidget takes its first day of the week from its locale, so weeks start on Sunday for
// the United States and on Monday for France.
QLocale localeOf(const AppLocalizations& texts)
{
    return texts.localeName() == QStringLiteral("fr") ? QLocale(QLocale::French, QLocale::France)
                                                      : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

VDatePickerDialog::VDatePickerDialog(VDatePickerOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      help_(new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant), this)),
      date_(new VLabel(QString(), textTheme().headlineSmall, ThemeColor(&ColorScheme::onSurface), this)),
      switch_(new VIconButton(QStringLiteral("edit"), kSwitchIconSize, ThemeColor(&ColorScheme::onSurfaceVariant),
                              QString(), this)),
      calendar_(new QCalendarWidget),
      entry_(new VTextFormField({.validator = [this](const AppLocalizations&, const std::optional<QString>&) -> std::optional<QString> {
                                     // The validator leaves its arguments aside and goes through
                                     // readTyped(), so the field accepts exactly what select() can
                                     // then take from the same function. A null result means
                                     // valid; otherwise the text is the error to show.
                                     const Typed typed = readTyped();
                                     return typed.date ? std::nullopt : std::optional<QString>(typed.error);
                                 },
                                 .maxLines = 1})),
      cancel_(new VTextButton(QString(), [this] { cancel(); }, {}, this)),
      select_(new VTextButton(QString(), [this] { select(); }, {}, this))
{
    setObjectName(QStringLiteral("datePicker"));
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);
    // std::clamp below is undefined when its upper bound lies under the lower one, so a reversed
    // range shrinks to its first day. With a valid firstDate, an unset lastDate ends the same way,
    // because a null QDate compares below a valid one.
    if (options_.lastDate < options_.firstDate) {
        options_.lastDate = options_.firstDate;
    }
    // An unset initial day starts from firstDate, and one outside the range moves to the nearer
    // end: with 10 to 20 May selectable, 25 May becomes 20 May and 3 May becomes 10 May.
    options_.initialDate = std::clamp(options_.initialDate.isValid() ? options_.initialDate : options_.firstDate,
                                      options_.firstDate, options_.lastDate);
    help_->setWordWrap(true);
    cancel_->setObjectName(QStringLiteral("datePickerCancel"));
    select_->setObjectName(QStringLiteral("datePickerSelect"));
    switch_->setObjectName(QStringLiteral("datePickerMode"));

    calendar_->setDateRange(options_.firstDate, options_.lastDate);
    calendar_->setSelectedDate(options_.initialDate);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // QCalendarWidget colours weekends differently by default; giving Saturday and Sunday the
    // format of Monday makes them look like the other days.
    QTextCharFormat weekend = calendar_->weekdayTextFormat(Qt::Monday);
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
    // Connected after the range and the first selection are set: showChosen() ends up reading
    // modes_, which is not created until a few lines below.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] { showChosen(); });
    connect(calendar_, &QCalendarWidget::activated, this, [this] { select(); });

    auto* modesHost = new QWidget(this);
    modes_ = new QStackedLayout(modesHost);
    // The order in which the two pages are added fixes the indexes that isTextEntry() and
    // setTextEntry() rely on: 0 is the calendar, 1 the typing page.
    modes_->addWidget(calendar_);
    auto* entryPage = new QWidget;
    auto* entryColumn = new QVBoxLayout(entryPage);
    entryColumn->setContentsMargins(0, qRound(tokens::spaceMd), 0, 0);
    entryColumn->addWidget(entry_);
    entryColumn->addStretch(1);
    modes_->addWidget(entryPage);
    entry_->setText(options_.initialDate.toString(kTypedForms[0]));
    connect(switch_, &QAbstractButton::clicked, this, [this] { setTextEntry(!isTextEntry()); });

    auto* header = new QHBoxLayout;
    header->setSpacing(qRound(tokens::spaceSm));
    header->addWidget(date_, 1, Qt::AlignVCenter);
    header->addWidget(switch_, 0, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(tokens::spaceSm));
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(select_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(help_);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addLayout(header);
    column->addSpacing(qRound(tokens::spaceMd));
    column->addWidget(modesHost, 1);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addLayout(buttons);

    // The labels and buttons are created with empty texts and get their words here. The shown day
    // is redone too, since it contains weekday and month names.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        calendar_->setLocale(localeOf(texts));
        retranslate();
        showChosen();
    });
}

QDate VDatePickerDialog::selectedDate() const
{
    if (isTextEntry()) {
        // Typed text that cannot be read or lies out of range gives a null QDate, so callers have
        // to check isValid().
        return readTyped().date.value_or(QDate());
    }
    return calendar_->selectedDate();
}

bool VDatePickerDialog::isTextEntry() const
{
    return modes_->currentIndex() == 1;
}

void VDatePickerDialog::setTextEntry(bool textEntry)
{
    // Asking for the page already shown changes nothing; otherwise a repeated call with true would
    // overwrite the text being typed with the calendar's day.
    if (textEntry == isTextEntry()) {
        return;
    }
    if (textEntry) {
        entry_->setText(calendar_->selectedDate().toString(kTypedForms[0]));
        modes_->setCurrentIndex(1);
        entry_->editor()->setFocus(Qt::OtherFocusReason);
    } else {
        // A valid typed day carries over to the calendar; anything else leaves it as it was.
        if (const Typed typed = readTyped(); typed.date) {
            // The typing page is still current here, so if this sends selectionChanged,
            // showChosen() reads the typed day, which is the same one.
            calendar_->setSelectedDate(*typed.date);
        }
        modes_->setCurrentIndex(0);
        calendar_->setFocus(Qt::OtherFocusReason);
    }
    // The switch's icon and accessible name depend on the current page, so both refreshes must
    // follow the change of index.
    retranslate();
    showChosen();
}

VDatePickerDialog::Typed VDatePickerDialog::readTyped() const
{
    const CoreTexts& texts = l10n(this).core();
    const QString text = entry_->text().trimmed();
    // The first form that yields a real date decides, and the range is checked only then. With the
    // days of 2024 selectable, "3/7/2024" gives 7 March, "3/7/2031" gives the range error, and
    // "02/30/2024" or an empty text fits neither form and gives the format error.
    for (const QString& form : kTypedForms) {
        const QDate date = QDate::fromString(text, form);
        if (date.isValid()) {
            if (date < options_.firstDate || date > options_.lastDate) {
                return {std::nullopt, texts.datePickerRangeError()};
            }
            return {date, QString()};
        }
    }
    return {std::nullopt, texts.datePickerFormatError()};
}

void VDatePickerDialog::select()
{
    QDate chosen = calendar_->selectedDate();
    if (isTextEntry()) {
        if (!entry_->validate()) {
            return;
        }
        // The dereference relies on validate() having just passed the same text: the validator
        // accepts it only when readTyped() holds a date.
        chosen = *readTyped().date;
    }
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        // The value must stay a plain QDate, the exact type that showDatePicker() looks for in the
        // result.
        overlay->close(chosen);
    }
}

void VDatePickerDialog::cancel()
{
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close();
    }
}

void VDatePickerDialog::showChosen()
{
    // While the typed text is not a valid day in range, the header falls back to the calendar's
    // day.
    const QDate shown = selectedDate().isValid() ? selectedDate() : calendar_->selectedDate();
    // In English, 7 March 2024 reads "Thu 7 Mar 2024".
    date_->setText(localeOf(l10n(this)).toString(shown, QStringLiteral("ddd d MMM yyyy")));
}

void VDatePickerDialog::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    help_->setText(options_.helpText);
    setAccessibleName(options_.helpText);
    cancel_->setText(texts.datePickerCancel());
    cancel_->setAccessibleName(cancel_->text());
    select_->setText(texts.datePickerSelect());
    select_->setAccessibleName(select_->text());
    switch_->setIconName(isTextEntry() ? QStringLiteral("calendar_today") : QStringLiteral("edit"));
    switch_->setAccessibleName(isTextEntry() ? texts.datePickerToCalendar() : texts.datePickerToInput());
    entry_->setLabel(options_.fieldLabel);
    entry_->setHint(texts.datePickerHint());
    entry_->setAccessibleName(options_.fieldLabel);
    entry_->editor()->setAccessibleName(options_.fieldLabel);
    calendar_->setAccessibleName(options_.helpText);
    // The "qt_calendar_" names belong to inner widgets of QCalendarWidget, not to its public
    // interface, so each lookup is checked and skipped when it finds nothing.
    if (auto* days = calendar_->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        days->setAccessibleName(options_.helpText);
    }
    // The calendar's own month arrows carry no words, and their pictures are the platform's: both
    // come from here, the arrows on the header's primary colour.
    const QColor arrows = appTheme(this).colors.onPrimary;
    if (auto* previous = calendar_->findChild<QAbstractButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        previous->setAccessibleName(texts.datePickerPreviousMonth());
        previous->setIcon(icon(QStringLiteral("chevron_left"), kSwitchIconSize, arrows));
    }
    if (auto* next = calendar_->findChild<QAbstractButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        next->setAccessibleName(texts.datePickerNextMonth());
        next->setIcon(icon(QStringLiteral("chevron_right"), kSwitchIconSize, arrows));
    }
}

QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* context, VDatePickerOptions options)
{
    auto* content = new VDatePickerDialog(std::move(options));
    const std::any result = co_await vShowAlertDialog(content, context, {.barrierDismissible = true});
    // The pointer form of any_cast gives null instead of throwing when the result is empty or of
    // another type, so a dialog closed without a day falls through to nullopt.
    if (const auto* day = std::any_cast<QDate>(&result)) {
        co_return *day;
    }
    co_return std::nullopt;
}

} // namespace velmora
