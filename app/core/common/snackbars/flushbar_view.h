#pragma once

#include "core/common/snackbars/toast.h"

#include <QColor>
#include <QWidget>

namespace velmora {

struct AppTheme;
class VLabel;

// The colour behind a toast of `type`: error the theme's error colour, warning and information
// (and none) their status colours, success (and no type at all) the success colour.
QColor flushbarBackground(std::optional<FlushBarType> type, const AppTheme& theme);

// The icon of a toast of `type`.
QString flushbarIconName(std::optional<FlushBarType> type);

// What a toast shows: its icon and message in white on the colour of its kind, square across the
// window's edge when grounded, with rounded corners when floating. The presenter places it over
// the window and moves it in and out.
class FlushbarView : public QWidget {
    Q_OBJECT
public:
    explicit FlushbarView(const Toast& toast, QWidget* parent = nullptr);

    std::optional<FlushBarType> type() const { return type_; }
    VLabel* messageLabel() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<FlushBarType> type_;
    FlushbarStyle style_;
    VLabel* message_;
};

} // namespace velmora
