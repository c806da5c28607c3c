#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QStackedLayout;

namespace velmora {

class VIconButton;
class VLabel;
class VTextButton;
class VTextFormField;

struct VDatePickerOptions {
    // The dialog's header.
    QString helpText;
    // The text entry's label.
    QString fieldLabel;
    // The selectable days, both included, and the one chosen at first (kept inside them).
    QDate firstDate;
    QDate lastDate;
    QDate initialDate;
};

// The dialog's content of the shared date picker: the help text, the chosen day large, a calendar
// limited to the selectable days with a switch to typing the date ("mm/dd/yyyy", refused with a
// format or a range error), then Cancel and Select. Select, Enter on a day or a valid typed date
// closes its presenter with the day; Cancel and Escape close it with nothing.
class VDatePickerDialog final : public QWidget {
    Q_OBJECT
public:
    explicit VDatePickerDialog(VDatePickerOptions options, QWidget* parent = nullptr);

    // The day the dialog would give now: the calendar's, or the typed one once it reads as one in range.
    QDate selectedDate() const;
    bool isTextEntry() const;
    void setTextEntry(bool textEntry);
    // Closes with the chosen day when there is one, else shows the entry's error.
    void select();
    void cancel();

    QCalendarWidget* calendar() const { return calendar_; }
    VTextFormField* entry() const { return entry_; }
    VIconButton* modeSwitch() const { return switch_; }
    VTextButton* cancelButton() const { return cancel_; }
    VTextButton* selectButton() const { return select_; }
    VLabel* helpLabel() const { return help_; }
    VLabel* dateLabel() const { return date_; }

    // The typed text's day, or the error that refuses it.
    struct Typed {
        std::optional<QDate> date;
        QString error;
    };
    Typed readTyped() const;

private:
    void showChosen();
    void retranslate();

    VDatePickerOptions options_;
    VLabel* help_;
    VLabel* date_;
    VIconButton* switch_;
    QStackedLayout* modes_;
    QCalendarWidget* calendar_;
    VTextFormField* entry_;
    VTextButton* cancel_;
    VTextButton* select_;
};

// Opens the date picker over the window of `context`; the chosen day, or nothing when cancelled.
QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* context, VDatePickerOptions options);

} // namespace velmora
