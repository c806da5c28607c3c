#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace velmora {

class SearchField;

// One row of a choice sheet.
struct ChoiceItem {
    // What a tap on the row reports.
    QString key;
    QString title;
    // The current choice: its title semi-bold in the primary colour and a check mark at the end.
    bool marked = false;
    // Makes the picture before the title.
    std::function<QWidget*()> leading;
};

// What the sheet shows when no row matches.
struct ChoiceEmpty {
    QString icon;
    QString title;
    // Under the title when not empty.
    QString subtitle;
};

struct ChoiceSheetOptions {
    QString title;
    // A search field with this hint above the rows; none for a fixed list.
    std::optional<QString> searchHint;
    // The accessible names of the search field's clear button and of the sheet's close button.
    QString clearSearchLabel;
    QString closeLabel;
    // The rows for a search text (empty at first), asked again at every keystroke.
    std::function<std::vector<ChoiceItem>(const QString& search)> items;
    std::function<ChoiceEmpty(const QString& search)> empty;
    // Run with the tapped row's key, before the sheet closes.
    std::function<void(const QString& key)> onChosen;
};

class ChoiceRow : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;

    ChoiceRow(const ChoiceItem& item, QWidget* parent = nullptr);

    const QString& key() const { return key_; }
    bool isMarked() const { return marked_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString key_;
    bool marked_;
    KeyboardFocus keyboardFocus_{this};
};

// A sheet of choices: a drag handle on narrow windows, the title (and, on narrow windows, a close
// button; the wide window's dialog has its own), an optional search field filtering the rows as the
// person types, and the rows, or the empty view when none match.
class ChoiceSheet : public QWidget {
    Q_OBJECT
public:
    // `narrow`: shown as a sheet along the bottom edge rather than as a dialog.
    ChoiceSheet(ChoiceSheetOptions options, bool narrow, QWidget* parent = nullptr);

    // A dialog's width, so that its title and rows read on one line.
    static constexpr int kDialogWidth = 480;

    SearchField* searchField() const { return search_; }
    std::vector<ChoiceRow*> rows() const;
    QWidget* emptyView() const { return empty_; }

    QSize sizeHint() const override;

private:
    void fill(const QString& search);

    ChoiceSheetOptions options_;
    bool narrow_;
    SearchField* search_ = nullptr;
    QWidget* list_;
    QVBoxLayout* rowsLayout_;
    QWidget* empty_ = nullptr;
};

// Presents a choice sheet over the window of `context`, `heightFactor` of its height; a dialog on
// wide windows. Completes when it closes.
QCoro::Task<std::any> showChoiceSheet(ChoiceSheetOptions options, QWidget* context, qreal heightFactor);

} // namespace velmora
