/*
 * Builds the frame, fields and submit button shared by the password recovery pages, and redraws
 * the button from AuthBloc's states. A page first calls setFields(), which makes the button, and
 * then follow(). The last state is kept so that redraw() can ask canSubmit again without a new
 * one.
 */
#include "features/auth/presentation/pages/password_recovery_form.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/tokens.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/remember_password_button.h"

#include <QVBoxLayout>

namespace velmora {

// The frame reads options_, so options_ must stay declared before frame_ in the class.
PasswordRecoveryForm::PasswordRecoveryForm(QWidget* page, Options options)
    : QObject(page), options_(std::move(options)), frame_(new AuthFormFrame(options_.title, options_.connectivity, page))
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);
}

VForm* PasswordRecoveryForm::form() const
{
    return frame_->form();
}

void PasswordRecoveryForm::setFields(std::initializer_list<QWidget*> fields)
{
    QVBoxLayout* column = frame_->formColumn();
    bool first = true;
    for (QWidget* field : fields) {
        if (!first) {
            column->addSpacing(qRound(tokens::spaceLg));
        }
        column->addWidget(field);
        first = false;
    }
    // Made without a press handler; draw() installs one once canSubmit allows it.
    button_ = new VElevatedButton(QString(), nullptr, {}, form());
    button_->setObjectName(options_.buttonName);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(button_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new RememberPasswordButton(form()));
}

void PasswordRecoveryForm::follow(AuthBloc& bloc)
{
    bloc.bind(this, [this](const AuthBloc::StatePtr& state) { draw(state); });
}

void PasswordRecoveryForm::submitIfValid()
{
    if (form()->validate()) {
        options_.submit();
    }
}

void PasswordRecoveryForm::draw(const AuthBloc::StatePtr& state)
{
    // Stored before the button check, so a state that comes before setFields() is still
    // remembered.
    drawn_ = state;
    if (!button_) {
        return;
    }
    button_->setLoading(dynamic_cast<const AuthLoading*>(state.get()) != nullptr);
    // A null handler is how the button is told it cannot be pressed.
    button_->setOnPressed(options_.canSubmit() ? options_.submit : nullptr);
}

} // namespace velmora
