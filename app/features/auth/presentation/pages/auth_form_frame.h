#pragma once

#include "core/common/widgets/live_texts.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace velmora {

class AppInternetConnectionCubit;
class VAlertCard;
class VForm;
class VLabel;
class VLayout;

// The frame the e-mail pages share: the page scaffold with its title, a centred column of the narrow
// content width in a scroll view with 10 design units above and below it, the heading, the line under it, the error
// card (hidden until there is an error) and the form the page fills.
class AuthFormFrame : public QWidget {
    Q_OBJECT
public:
    // `connectivity`: the scaffold's notices.
    AuthFormFrame(LocalizedText title, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                  QWidget* parent = nullptr);

    // Shows the error card with `message`, or hides it when empty.
    void showError(const QString& message);
    // The heading and the line under it.
    void setTexts(const QString& heading, const QString& line);

    VLayout* layout() const { return layout_; }
    VLabel* heading() const { return heading_; }
    VLabel* line() const { return line_; }
    VAlertCard* alert() const { return alert_; }
    bool isErrorShown() const { return !alertBox_->isHidden(); }
    VForm* form() const { return form_; }
    QVBoxLayout* formColumn() const { return formColumn_; }

private:
    VLayout* layout_;
    VLabel* heading_;
    VLabel* line_;
    QWidget* alertBox_;
    VAlertCard* alert_;
    VForm* form_;
    QVBoxLayout* formColumn_;
};

} // namespace velmora
