#pragma once

#include "core/common/widgets/live_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;

namespace velmora {

class AppInternetConnectionCubit;
class AuthFormFrame;
class VElevatedButton;
class VForm;

// What the forgot-password and new-password pages share: the form frame filling the page, the
// fields over the submit button and the way back to sign-in, Enter submitting a form that validates,
// and the button busy while AuthBloc works and pressable only while the page can submit.
class PasswordRecoveryForm : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The scaffold's title.
        LocalizedText title;
        // The submit button's object name.
        QString buttonName;
        std::function<bool()> canSubmit;
        std::function<void()> submit;
        // The scaffold's notices.
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
    };

    PasswordRecoveryForm(QWidget* page, Options options);

    // Stacks `fields` (made on form()) over the button and the way back; the button is made here,
    // after the fields, so the keyboard reaches it after them.
    void setFields(std::initializer_list<QWidget*> fields);
    // Draws the button for every state of `bloc` from now on.
    void follow(AuthBloc& bloc);
    // Draws the button again for the last state, after what canSubmit reads changed.
    void redraw() { draw(drawn_); }
    // For a field's Enter: submits when every field accepts its text.
    void submitIfValid();

    // The state the button was drawn with last.
    const AuthBloc::StatePtr& drawn() const { return drawn_; }
    AuthFormFrame* frame() const { return frame_; }
    VForm* form() const;
    VElevatedButton* button() const { return button_; }

private:
    void draw(const AuthBloc::StatePtr& state);

    Options options_;
    AuthBloc::StatePtr drawn_;
    AuthFormFrame* frame_;
    VElevatedButton* button_ = nullptr;
};

} // namespace velmora
