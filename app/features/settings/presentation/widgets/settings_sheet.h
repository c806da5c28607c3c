#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class SettingsChoiceRow;
class VLabel;

// One choice a settings sheet offers: its label, whether it is the current one, and what a press
// does before the sheet closes.
struct SettingsChoice {
    QString label;
    bool current = false;
    std::function<void()> onPressed;
};

// The content of a settings sheet: a bold title over one row per choice, in the given order. A press
// on a row runs its choice and closes the sheet.
class SettingsSheet : public QWidget {
    Q_OBJECT
public:
    SettingsSheet(const QString& title, std::vector<SettingsChoice> choices, QWidget* parent = nullptr);

    const std::vector<SettingsChoiceRow*>& rows() const { return rows_; }

    // A comfortable width for a dialog on a wide window; a narrow sheet takes what it is given.
    QSize sizeHint() const override;

private:
    std::vector<SettingsChoiceRow*> rows_;
};

} // namespace velmora
