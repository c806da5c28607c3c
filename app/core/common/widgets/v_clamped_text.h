#pragma once

#include "core/theme/theme_color.h"

#include <QFont>
#include <QWidget>

#include <limits>

namespace velmora {

// Text over at most `maxLines` lines at the width it is given, its last line cut with an ellipsis
// when the text needs more, in a colour of the theme that it follows; each line starts at the left,
// or is centred.
class VClampedText : public QWidget {
    Q_OBJECT
public:
    // As many lines as the text needs.
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    VClampedText(const QString& text, const QFont& font, ThemeColor color, int maxLines, qreal lineHeight = 1.2,
                 QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColor(ThemeColor color);
    void setMaxLines(int maxLines);
    // Qt::AlignHCenter centres each line; anything else starts it at the left.
    void setAlignment(Qt::Alignment alignment);

    // The lines the text is shown in at `width`, the last one already cut.
    QStringList linesAt(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Its least height is that of its lines at its width, so a new width tells its layout again.
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal lineStep() const;

    QString text_;
    ThemeColor color_;
    int maxLines_;
    qreal lineHeight_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace velmora
