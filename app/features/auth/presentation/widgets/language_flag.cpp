/*
 * Makes a small round badge that shows a country code as text, with the theme's colours read at
 * each paint so that a repaint picks up a new theme.
 */
#include "features/auth/presentation/widgets/language_flag.h"

#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QWidget>

namespace velmora {

namespace {

// Until the shared country flag lands: the country's code on a round badge.
class CodeBadge : public QWidget {
public:
    CodeBadge(QString code, int size, QWidget* parent) : QWidget(parent), code_(std::move(code))
    {
        // The fixed square is what makes the ellipse drawn in its rectangle a circle.
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.surfaceContainerHighest);
        painter.drawEllipse(QRectF(rect()));
        QFont font = textTheme().labelSmall.font();
        // The text takes two fifths of the height, rounded down, but at least 6 pixels: a badge of
        // 24 gives 9, one of 10 would give 4 and gets 6.
        font.setPixelSize(std::max(6, height() * 2 / 5));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(theme.colors.onSurface);
        painter.drawText(rect(), Qt::AlignCenter, code_);
    }

private:
    QString code_;
};

} // namespace

QWidget* makeLanguageFlag(const QString& countryCode, int size, QWidget* parent)
{
    return new CodeBadge(countryCode, size, parent);
}

} // namespace velmora
