#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace velmora {

class AppLocalizations;

// Keeps a view's texts in the language of the window it sits in: each setter runs when the view is
// shown (a page is made before the router places it in the window) and again on every language
// change, with the window's table.
//
//   texts_->add([title](const AppLocalizations& t) { title->setText(t.signInHeading()); });
class LiveTexts final : public QObject {
    Q_OBJECT
public:
    using Setter = std::function<void(const AppLocalizations&)>;

    explicit LiveTexts(QWidget* view);

    // Runs `setter` now with the table the view reads now, and again on every later occasion.
    void add(Setter setter);
    // Runs every setter again.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* view_;
    std::vector<Setter> setters_;
};

} // namespace velmora
