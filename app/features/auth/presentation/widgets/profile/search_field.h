#pragma once

#include <QWidget>

class QLineEdit;

namespace velmora {

class VIconButton;

// The search line of a choice sheet: a search icon, the typed text over a hint, and a clear button
// while it holds text. It tells every change of its text.
class SearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    // `clearLabel` names the clear button for assistive technology.
    SearchField(const QString& hint, const QString& clearLabel, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* editor() const { return line_; }
    VIconButton* clearButton() const { return clear_; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line_;
    VIconButton* clear_;
};

} // namespace velmora
