/*
 * Lays out and paints the bar over the slideshow: a close button, a two-line title and an optional
 * widget at the end, on a shade painted by the bar itself. The title widget keeps no text of its
 * own but reads the bar's strings whenever it paints, so `setTitle` stores them and asks for a
 * repaint. The fade is an effect on the title alone, which leaves the close button and the end
 * widget at full strength.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_top_bar.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_shade.h"

#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kCloseRadius = 12;
constexpr int kCloseIcon = 20;

QFont nameFont()
{
    return AppTheme::buildTextTheme().titleSmall.withWeight(600).font();
}

QFont sizeFont()
{
    return AppTheme::buildTextTheme().bodySmall.font();
}

// The name over the size, each on one line, the name cut with an ellipsis.
class SlideshowTitle : public QWidget {
public:
    // The bar is also the parent and so owns this widget, which is why a plain reference to it is
    // enough.
    explicit SlideshowTitle(const SlideshowTopBar& bar, QWidget* parent) : QWidget(parent), bar_(bar)
    {
        // Mouse events over the text go to what lies beneath, as if the title were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        // The width is left to the row's stretch. The 2 is the gap between the lines and must
        // match the one in `paintEvent`.
        return {0, QFontMetrics(nameFont()).height() + QFontMetrics(sizeFont()).height() + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor white = appTheme(this).components.mediaForeground;
        QPainter painter(this);
        const QFontMetrics name(nameFont());
        const QFontMetrics size(sizeFont());
        const int top = (height() - name.height() - size.height() - 2) / 2;
        painter.setFont(nameFont());
        painter.setPen(white);
        painter.drawText(QRect(0, top, width(), name.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         name.elidedText(bar_.name(), Qt::ElideRight, width()));
        painter.setFont(sizeFont());
        painter.setPen(withOpacity(white, 0.8));
        painter.drawText(QRect(0, top + name.height() + 2, width(), size.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         size.elidedText(bar_.size(), Qt::ElideRight, width()));
    }

private:
    const SlideshowTopBar& bar_;
};

} // namespace

SlideshowCloseButton::SlideshowCloseButton(QWidget* parent) : VPressable(parent)
{
    setObjectName(QStringLiteral("slideshowClose"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void SlideshowCloseButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 1 wide and straddles its path, so half a pixel off each side keeps it whole
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(theme.components.mediaForeground, 0.2), 1));
    painter.setBrush(withOpacity(theme.components.mediaBackground, isDown() ? 0.8 : 0.6));
    painter.drawRoundedRect(box, kCloseRadius, kCloseRadius);
    const int inset = (width() - kCloseIcon) / 2;
    velmora::icon(QStringLiteral("close"), kCloseIcon, theme.components.mediaForeground)
        .paint(&painter, rect().adjusted(inset, inset, -inset, -inset));
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, kCloseRadius, theme.components.focusRing);
    }
}

SlideshowTopBar::SlideshowTopBar(QWidget* parent)
    : QWidget(parent), close_(new SlideshowCloseButton(this)), fade_(new QGraphicsOpacityEffect(this)),
      row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("slideshowTopBar"));
    setFixedHeight(kHeight);
    // The title takes over the effect and starts fully transparent; it stays unseen until
    // `setTitleOpacity` raises it.
    title_ = new SlideshowTitle(*this, this);
    title_->setGraphicsEffect(fade_);
    fade_->setOpacity(0);
    row_->setContentsMargins(int(tokens::spaceLg), 0, int(tokens::spaceLg), 0);
    row_->setSpacing(int(tokens::spaceLg));
    row_->addWidget(close_, 0, Qt::AlignVCenter);
    row_->addWidget(title_, 1);
}

void SlideshowTopBar::setTitle(const QString& name, const QString& size)
{
    name_ = name;
    size_ = size;
    title_->update();
}

void SlideshowTopBar::setEndWidget(QWidget* widget)
{
    // Without this check, passing the widget already in place would delete it and then add the
    // dead pointer to the row.
    if (end_ == widget) {
        return;
    }
    // The widget before is destroyed here, which also takes it out of the row, so callers must not
    // use it after replacing it.
    delete end_;
    end_ = widget;
    if (end_) {
        row_->addWidget(end_, 0, Qt::AlignVCenter);
    }
}

void SlideshowTopBar::setTitleOpacity(qreal opacity)
{
    fade_->setOpacity(opacity);
}

void SlideshowTopBar::paintEvent(QPaintEvent*)
{
    paintTopShade(*this);
}

} // namespace velmora
