#pragma once

#include <QWidget>

namespace velmora {

class VClampedText;

// The title block over a library list: its title large, 10 below it the sentence that says what the
// list holds, both over as many lines as the width needs.
class LibraryTitleBlock final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 10;
    static constexpr qreal kTitleSize = 25;

    explicit LibraryTitleBlock(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    VClampedText* title() const { return title_; }
    VClampedText* subtitle() const { return subtitle_; }

private:
    VClampedText* title_;
    VClampedText* subtitle_;
};

} // namespace velmora
