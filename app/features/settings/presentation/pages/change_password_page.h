#pragma once

#include <QWidget>

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class AppLocalizations;
class SettingsBloc;
class VLabel;
class VLoader;
class VTextButton;
class VTextFormField;

// The password change: the old password, the new one and its confirmation, obscured. Save checks the
// three fields (only then) and sends the change as typed; while it runs Save shows a spinner and
// cannot be pressed again, the fields stay editable. The outcome is a toast; the page stays open with
// its fields as they were.
class ChangePasswordPage : public QWidget {
    Q_OBJECT
public:
    // `connectivity`: the scaffold's notices.
    ChangePasswordPage(std::shared_ptr<SettingsBloc> settings, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                       QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }

private:
    VTextFormField* addField(const QString& name, VLabel*& label);
    void retranslate(const AppLocalizations& texts);
    void setBusy(bool busy);
    void changePassword();

    std::shared_ptr<SettingsBloc> settings_;
    bool busy_ = false;
    QWidget* form_ = nullptr;
    QWidget* saveAction_ = nullptr;
    VTextButton* save_ = nullptr;
    VLoader* saving_ = nullptr;
    VLabel* oldLabel_ = nullptr;
    VLabel* newLabel_ = nullptr;
    VLabel* confirmLabel_ = nullptr;
    VTextFormField* oldPassword_ = nullptr;
    VTextFormField* newPassword_ = nullptr;
    VTextFormField* confirmPassword_ = nullptr;
};

} // namespace velmora
