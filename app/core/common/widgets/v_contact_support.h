#pragma once

#include <QWidget>

namespace velmora {

class VLabel;
class VTapArea;

struct VContactSupportOptions {
    QString title;
    QString message;
    // The remark in the box at the bottom.
    QString note;
    // A glyph of the icon font for the round badge at the top.
    QString icon;
};

// The help card: a badge, a headline and its explanation, the live chat option that opens the
// deployment's support conversation, and a note. Without a configured support channel the option
// does nothing (and says so in the log).
class VContactSupport : public QWidget {
    Q_OBJECT
public:
    explicit VContactSupport(VContactSupportOptions options, QWidget* parent = nullptr);

    VTapArea* liveChat() const { return liveChat_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void openSupport();

    VTapArea* liveChat_;
    VLabel* liveChatTitle_;
    VLabel* liveChatSubtitle_;
};

} // namespace velmora
