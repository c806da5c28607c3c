#pragma once

#include "core/utils/json.h"

#include <QWidget>

#include <functional>

namespace velmora {

class AppAskAiCubit;
class VElevatedButton;
class VLabel;

struct VAskAIOptions {
    // Sent to the assistant as it stands.
    QString instruction;
    // The invitation above the button.
    QString description;
    // The view of a successful reply.
    std::function<QWidget*(const Json& reply, QWidget* parent)> builder;
};

// "Ask Ovik": puts the instruction to the assistant through the one ask-AI holder of the run and
// opens the response sheet, which follows the holder while it is open: thinking, the reply's view,
// or what went wrong. A newer question's answer always wins.
class VAskAI : public QWidget {
    Q_OBJECT
public:
    VAskAI(VAskAIOptions options, AppAskAiCubit& askAi, QWidget* parent = nullptr);

    VElevatedButton* askButton() const { return button_; }
    // A question that follows what the page holds (a title typed since), and the invitation in the
    // window's language; the next ask sends the new one.
    void setInstruction(QString instruction);
    void setDescription(const QString& description);
    // Asks, then opens the sheet.
    void askAI();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    VAskAIOptions options_;
    AppAskAiCubit& askAi_;
    VLabel* description_;
    VElevatedButton* button_;
};

// The response sheet's content, on its own for the gallery and tests.
QWidget* buildAskAiResponse(AppAskAiCubit& askAi, std::function<QWidget*(const Json&, QWidget*)> builder,
                            QWidget* parent = nullptr);

} // namespace velmora
