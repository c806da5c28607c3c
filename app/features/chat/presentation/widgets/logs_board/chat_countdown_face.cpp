/*
 * Draws a number inside a ring whose arc goes round once per cycle, and sets that ring between a
 * title and a note. Nothing here counts down: the number changes only through setSeconds(), which
 * the face passes on to the ring. The arc turns on its own animation, independent of the number.
 */
#include "features/chat/presentation/widgets/logs_board/chat_countdown_face.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/l10n_helper.h"

#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kRingWidth = 2.5;
// The arc that turns, as a share of the ring.
constexpr int kArcDegrees = 100;
constexpr int kNoteWidth = 400;

} // namespace

CountdownRing::CountdownRing(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    setAutoFillBackground(true);
    turn_.setStartValue(0.0);
    turn_.setEndValue(1.0);
    turn_.setDuration(kCycleMs);
    // -1 repeats the turn until stop() is called.
    turn_.setLoopCount(-1);
    // The animated value is not passed along; paintEvent() reads it from turn_ when the repaint
    // comes.
    connect(&turn_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void CountdownRing::setSeconds(int seconds)
{
    seconds_ = seconds;
    setAccessibleName(QString::number(seconds));
    update();
}

void CountdownRing::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its outline, so the circle is drawn inside the edge to keep its stroke
    // whole: 27 across in a widget of 32.
    const QRectF ring = QRectF(rect()).adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    painter.setPen(QPen(withOpacity(theme.colors.error, 0.2), kRingWidth));
    painter.drawEllipse(ring);
    QPen arc(theme.colors.error, kRingWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt measures angles anticlockwise from three o'clock. 90 is therefore the top, and
    // subtracting moves clockwise: a quarter of the cycle gives 0, the right side.
    const int start = qRound(90 - 360 * turn_.currentValue().toReal());
    // drawArc() takes sixteenths of a degree, and the negative span runs clockwise from the start.
    painter.drawArc(ring, start * 16, -kArcDegrees * 16);
    painter.setPen(theme.colors.onSurface);
    painter.setFont(theme.text.labelLarge.withWeight(600).font());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(seconds_));
}

void CountdownRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The animation runs only between showing and hiding, so a ring out of view asks for no
    // repaints.
    turn_.start();
}

void CountdownRing::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    turn_.stop();
}

ChatCountdownFace::ChatCountdownFace(int seconds, QWidget* parent)
    : QWidget(parent),
      title_(new VLabel(QString(), appTheme(this).text.bodyMedium.withWeight(600), std::nullopt, this)),
      ring_(new CountdownRing(this)),
      note_(new VLabel(QString(), appTheme(this).text.bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceSm));
    title_->setAlignment(Qt::AlignCenter);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    // A width of its own: a wrapped text centred in a column is otherwise given its one-line height.
    note_->setFixedWidth(kNoteWidth);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addWidget(ring_, 0, Qt::AlignHCenter);
    column->addWidget(note_);
    ring_->setSeconds(seconds);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        title_->setText(texts.chat().chatCountdownTitle());
        note_->setText(texts.chat().chatCountdownNote());
    });
}

void ChatCountdownFace::setSeconds(int seconds)
{
    ring_->setSeconds(seconds);
}

QString ChatCountdownFace::title() const
{
    return title_->text();
}

} // namespace velmora
