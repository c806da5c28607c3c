#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

class AppInternetConnectionCubit;
class AppInternetConnectionState;
class VElevatedButton;
class VIcon;
class VLabel;
class VTextButton;

struct VTryAgainOptions {
    // The title; the table's "unable to fetch" sentence when empty.
    QString message;
    std::function<void()> onRetry;
    // When given, a "Go back" button runs it.
    std::function<void()> onBack;
};

// The error view with a retry button, worded by the connectivity holder: online (also while it has
// no status yet) it asks to try again, offline to check the connection first; its icon follows.
// It follows every later status of the holder.
class VTryAgain : public QWidget {
    Q_OBJECT
public:
    VTryAgain(VTryAgainOptions options, AppInternetConnectionCubit& connectivity, QWidget* parent = nullptr);

    // A new title; the table's sentence when empty.
    void setMessage(const QString& message);

    bool showsOnline() const { return online_; }
    VLabel* title() const { return title_; }
    VLabel* hint() const { return hint_; }
    VElevatedButton* retryButton() const { return retry_; }
    VTextButton* backButton() const { return back_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render(const AppInternetConnectionState& state);
    void retranslate();

    VTryAgainOptions options_;
    bool online_ = true;
    QWidget* badge_;
    VIcon* icon_;
    VLabel* title_;
    VLabel* hint_;
    VElevatedButton* retry_;
    VTextButton* back_ = nullptr;
};

} // namespace velmora
