#include "features/auth/presentation/widgets/landing_slogan.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kRowMinHeight = 60;
constexpr qreal kTextSize = 20;

// The row of the typed ending paints the page's colour itself, opaque: each typed step then
// repaints the row alone, never the page, the scroll view or the window beneath it.
class OpaqueRow final : public QWidget {
public:
    explicit OpaqueRow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).fillRect(event->rect(), appTheme(this).colors.primary);
    }
};

} // namespace

LandingSlogan::LandingSlogan(std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), clock_(clock ? std::move(clock) : systemClock()),
      startedAt_(clock_->currentMillis()), typewriter_(l10n(this).auth().landingSloganEndings(), startedAt_)
{
    setObjectName(QStringLiteral("landingSlogan"));
    // Bold, so the slogan reads as large text: the highlight's pale gold then stands out enough
    // from the brand blue, which the accent itself does not.
    const TextStyle style = textTheme().titleLarge.withSize(kTextSize).withWeight(QFont::Bold);
    const ThemeColor onPage(&ColorScheme::onPrimary);
    lead_ = new VLabel(QString(), style, onPage, this);
    sentence_ = new VLabel(QString(), style, onPage, this);
    sentence_->setObjectName(QStringLiteral("sloganSentence"));
    sentence_->setTextFormat(Qt::RichText);
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row_ = new OpaqueRow(this);
    row_->setFixedHeight(kRowMinHeight);
    auto* rowLayout = new QHBoxLayout(row_);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(sentence_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceXs));
    column->addWidget(lead_);
    column->addWidget(row_);

    typing_.setInterval(int(SloganTypewriter::kGraphemeMs));
    connect(&typing_, &QTimer::timeout, this, &LandingSlogan::tick);
    typing_.start();
    retranslate();
    tick();
}

QString LandingSlogan::typed() const
{
    return typed_;
}

void LandingSlogan::tick()
{
    const QString text = typewriter_.textAt(clock_->currentMillis());
    if (text != typed_) {
        typed_ = text;
        compose();
    }
}

void LandingSlogan::compose()
{
    const QColor accent = ThemeColor(&ComponentColors::accentOnBrand).resolve(appTheme(this));
    sentence_->setText(start_.toHtmlEscaped() + QStringLiteral("<span style=\"color:%1\">%2</span>")
                                                    .arg(accent.name(QColor::HexArgb), typed_.toHtmlEscaped()));
}

void LandingSlogan::retranslate()
{
    const AuthTexts& texts = l10n(this).auth();
    lead_->setText(texts.landingSloganLead());
    start_ = texts.landingSloganStart();
    // The ending on screen finishes in its language; the next one is in the new one.
    typewriter_.setEndings(texts.landingSloganEndings());
    compose();
    fitRow(width());
}

void LandingSlogan::fitRow(int width)
{
    // As tall as the sentence with its longest ending needs at this width, the way a wrapping label
    // measures it, and of a fixed size: a typed step then asks no layout to run again and moves
    // nothing below the slogan.
    const int lineWidth = std::max(1, width);
    const QFontMetrics metrics(sentence_->font());
    int tallest = 0;
    for (const QString& ending : l10n(this).auth().landingSloganEndings()) {
        tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, lineWidth, 2000), Qt::TextWordWrap, start_ + ending).height());
    }
    const int height = std::max(tallest, kRowMinHeight);
    row_->setFixedHeight(height);
    sentence_->setFixedSize(lineWidth, height);
}

void LandingSlogan::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        fitRow(event->size().width());
    }
}

void LandingSlogan::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::PaletteChange) {
        compose(); // the accent of the new theme
    }
}

void LandingSlogan::showEvent(QShowEvent* event)
{
    if (!shown_) {
        // Made before it was placed in its window, it begins again in the window's language.
        shown_ = true;
        typewriter_ = SloganTypewriter(l10n(this).auth().landingSloganEndings(), startedAt_);
    }
    retranslate();
    tick();
    QWidget::showEvent(event);
}

} // namespace velmora
