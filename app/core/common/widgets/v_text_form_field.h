#pragma once

#include "core/utils/validators.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace velmora {

class VLabel;

// The kind of text a field expects; it sets the input-method hints (no effect on a hardware
// keyboard beyond them).
enum class VKeyboardType { text, number, decimal, email, phone, url, visiblePassword };

// A filter on typed text: given the text before and after an edit, the text to keep.
using InputFormatter = std::function<QString(const QString& previous, const QString& next)>;

struct VTextFormFieldOptions {
    QString initialValue;
    // The floating label; the hint shows while the field is empty.
    QString label;
    QString hint;
    // A button at the start of the field (a country choice before a number); the field takes it.
    QAbstractButton* prefix = nullptr;
    // A button at the end of the field; the field takes it.
    QAbstractButton* suffix = nullptr;
    // Hidden text on exactly one line, whatever the line limits.
    bool obscureText = false;
    std::vector<InputFormatter> inputFormatters;
    VKeyboardType keyboardType = VKeyboardType::text;
    std::function<void(const QString&)> onChanged;
    helpers::FieldValidator validator;
    // Run by the done action (Enter; Shift+Enter starts a new line in a field of several lines).
    std::function<void(const QString&)> onFieldSubmitted;
    // Read-only and disabled: it cannot be edited or focused.
    bool readOnly = false;
    // No limit when none: the field grows with its text. One line gives a single-line field.
    std::optional<int> maxLines;
    std::optional<int> minLines;
};

// The one outlined text input: corners of 8, a label floating on the border once the field has
// focus or text, the error under it. It validates only when asked or when the focus moves: on every
// focus change, gained or lost, it validates the whole VForm it sits in, so every field of the form
// shows its error as soon as the user moves on. A press anywhere outside the field takes its focus.
class VTextFormField : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 8;

    explicit VTextFormField(VTextFormFieldOptions options, QWidget* parent = nullptr);
    ~VTextFormField() override;

    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setHint(const QString& hint);

    // Runs the validator and shows its error, or clears it; true when the text is accepted.
    bool validate();
    const std::optional<QString>& errorText() const { return error_; }

    bool isObscured() const;
    // The number of lines the field shows now.
    int visibleLines() const;

    QWidget* editor() const;

protected:
    void setObscured(bool obscured);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void onEdited(const QString& next);
    // Repaints and follows presses outside; validates the form when the user moved the focus (not
    // when the window's activation or a popup did).
    void onFocusChanged(bool movedByUser);
    void submit();
    void updateLines();
    void updatePlaceholder();
    void showError(std::optional<QString> error);
    bool floating() const;
    QRectF frameRect() const;
    qreal labelHalfHeight() const;

    VTextFormFieldOptions options_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    QWidget* frame_;
    QHBoxLayout* frameLayout_;
    VLabel* errorLabel_;
    std::optional<QString> error_;
    QString previous_;
    bool settingText_ = false;
    bool watchingPresses_ = false;
};

// The container of a form's fields: it validates every VTextFormField inside it.
class VForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Validates every field of the form (each shows its error); true when all accept their text.
    bool validate();

    // The form `widget` sits in, or null.
    static VForm* of(const QWidget* widget);
};

} // namespace velmora
