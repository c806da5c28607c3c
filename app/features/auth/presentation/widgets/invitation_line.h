#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace velmora {

class VLabel;
class VTextButton;

// A centred line of the e-mail pages that invites to the other one: a question and an inline text
// button in the primary colour, semi-bold. Too narrow for both on one line, it stacks them.
class InvitationLine : public QWidget {
    Q_OBJECT
public:
    InvitationLine(std::function<void()> onPressed, QWidget* parent = nullptr);

    void setTexts(const QString& question, const QString& action);
    VTextButton* action() const { return action_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    VLabel* question_;
    VTextButton* action_;
    QBoxLayout* row_;
};

} // namespace velmora
