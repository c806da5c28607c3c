#pragma once

#include "core/theme/theme_color.h"

#include <QFont>
#include <QWidget>

namespace velmora {

// Text over at most `maxLines` lines at the width it is given, its last line cut with an ellipsis
// when the text needs more, in a colour of the theme that it follows.
class VClampedText : public QWidget {
    Q_OBJECT
public:
    VClampedText(const QString& text, const QFont& font, ThemeColor color, int maxLines, qreal lineHeight = 1.2,
                 QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColor(ThemeColor color);
    void setMaxLines(int maxLines);

    // The lines the text is shown in at `width`, the last one already cut.
    QStringList linesAt(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal lineStep() const;

    QString text_;
    ThemeColor color_;
    int maxLines_;
    qreal lineHeight_;
};

} // namespace velmora
