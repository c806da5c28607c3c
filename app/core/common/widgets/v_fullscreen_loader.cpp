/*
 * Runs one endless 0-to-1 animation while the widget is shown and draws three dots from its
 * current value, above an optional message and wait line. The constructor sets the animation up
 * but does not start it; showEvent starts it and hideEvent stops it, so a hidden loader asks for
 * no repaints. Each tick merely schedules a repaint of the dots, which read the value themselves.
 * The wait line is read again on show and on a language change, while the message keeps the text
 * it was given.
 */
#include "core/common/widgets/v_fullscreen_loader.h"

#include "core/common/widgets/v_label.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace velmora {

namespace {

constexpr qreal kGap = 10;
// Each dot starts its pulse this far into the cycle after the one before it.
constexpr qreal kStagger = 0.16;

} // namespace

// The three dots, each growing and shrinking in turn.
class VFullscreenLoader::Dots : public QWidget {
public:
    Dots(const QVariantAnimation& cycle, ThemeColor color, QWidget* parent)
        : QWidget(parent), cycle_(cycle), color_(std::move(color))
    {
        setFixedSize(qCeil(kDotsSize * 2), qCeil(kDotsSize));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_.resolve(appTheme(this)));
        const qreal t = cycle_.currentValue().toReal();
        const qreal diameter = width() / 3.0;
        for (int i = 0; i < 3; ++i) {
            // The added 1 keeps the operand positive, since std::fmod would return a negative
            // phase for a negative one. At t = 0.1 the third dot gets 0.1 - 0.32 + 1 = 0.78,
            // almost done with its pulse, while the second gets 0.94, past 0.8, and rests at size
            // zero.
            const qreal phase = std::fmod(t - i * kStagger + 1.0, 1.0);
            // Up to full size by the middle of its pulse, back to nothing by its end (eased).
            const qreal scale = phase < 0.8 ? qSin(M_PI * phase / 0.8) : 0.0;
            const QPointF centre(diameter * (i + 0.5), height() / 2.0);
            const qreal radius = diameter / 2 * scale;
            painter.drawEllipse(centre, radius, radius);
        }
    }

private:
    const QVariantAnimation& cycle_;
    ThemeColor color_;
};

VFullscreenLoader::VFullscreenLoader(VFullscreenLoaderOptions options, QWidget* parent)
    : QWidget(parent), dots_(new Dots(cycle_, options.color.value_or(ThemeColor(&ColorScheme::primary)), this))
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height equally, which keeps the group in
    // the vertical middle.
    column->addStretch(1);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    if (!options.message.isEmpty()) {
        column->addSpacing(qRound(kGap));
        message_ = new VLabel(options.message, options.messageStyle.value_or(componentText().waitMessage),
                              std::nullopt, this);
        message_->setAlignment(Qt::AlignHCenter);
        message_->setWordWrap(true);
        wait_ = new VLabel(l10n(this).core().fullscreenLoaderWait(), options.waitStyle.value_or(textTheme().bodyMedium), std::nullopt, this);
        wait_->setAlignment(Qt::AlignHCenter);
        column->addWidget(message_);
        column->addWidget(wait_);
    }
    column->addStretch(1);

    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, dots_, qOverload<>(&QWidget::update));
}

void VFullscreenLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown, it is in its window and reads that window's texts.
    retranslate();
    cycle_.start();
}

void VFullscreenLoader::hideEvent(QHideEvent* event)
{
    cycle_.stop();
    QWidget::hideEvent(event);
}

void VFullscreenLoader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VFullscreenLoader::retranslate()
{
    // Null when the loader was built without a message, as the wait line is created together with
    // it.
    if (wait_) {
        wait_->setText(l10n(this).core().fullscreenLoaderWait());
    }
}

} // namespace velmora
