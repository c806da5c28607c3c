#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

// The text the code boxes mirror: the input writes the joined digits into it after every change in
// a box, and a text written into it from outside (at most as long as the code) refills the boxes.
class VerificationCodeController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString text_;
};

// One box of the code: a single digit, centred, in a rounded outline that turns to the primary
// colour while the box has the focus.
class VerificationCodeBox : public QLineEdit {
    Q_OBJECT
public:
    explicit VerificationCodeBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};

struct VerificationCodeInputOptions {
    int length = 6;
    // The outside mirror of the boxes; the input does not take it.
    VerificationCodeController* controller = nullptr;
    // Called with the joined text each time every box holds a digit.
    std::function<void(const QString&)> onCompleted;
    // Enter in any box.
    std::function<void()> onSubmitted;
};

// The code field of the verification page: `length` boxes in one row, spread over the width. A box
// takes one digit: what is typed or pasted is cut to one character first, and kept only when that
// character is a digit. A digit moves the focus to the next box; deleting never moves it back.
class VerificationCodeInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 52;
    static constexpr int kBoxHeight = 56;

    explicit VerificationCodeInput(VerificationCodeInputOptions options, QWidget* parent = nullptr);

    VerificationCodeBox* box(int index) const { return boxes_.at(std::size_t(index)); }
    int length() const { return int(boxes_.size()); }
    // The digits of the boxes, in order, the empty ones left out.
    QString joined() const;

protected:
    // The boxes' names are in the window's language: set once the input is in it.
    void showEvent(QShowEvent* event) override;

private:
    void onBoxEdited(int index);
    void onControllerChanged(const QString& text);
    void describeBoxes();

    VerificationCodeInputOptions options_;
    std::vector<VerificationCodeBox*> boxes_;
    // The input's own writes into the controller are not written back into the boxes.
    bool writingController_ = false;
};

} // namespace velmora
