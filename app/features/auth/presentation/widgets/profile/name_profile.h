#pragma once

#include "features/auth/presentation/widgets/profile/academic_background.h"

#include <QWidget>

namespace velmora {

class StepHeading;
class VTextFormField;

// The wizard's first step: the full name and the name to be addressed by. Each field starts with the
// form's text and keeps its own text from then on; every edit is reported through `onChanged`.
class NameProfile : public QWidget {
    Q_OBJECT
public:
    // `switchAccount`, when given, goes under the fields (the step takes it).
    NameProfile(const QString& name, const QString& preferedName, ProfileChanged onChanged,
                QWidget* switchAccount = nullptr, QWidget* parent = nullptr);

    VTextFormField* nameField() const { return name_; }
    VTextFormField* preferedNameField() const { return preferedName_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    StepHeading* heading_;
    VTextFormField* name_;
    VTextFormField* preferedName_;
};

} // namespace velmora
