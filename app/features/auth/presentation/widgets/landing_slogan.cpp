#include "features/auth/presentation/widgets/landing_slogan.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kRowMinHeight = 60;
constexpr int kRowMaxHeight = 100;
constexpr int kStartParts = 3;
constexpr int kEndingParts = 4;
constexpr int kGap = 4;
constexpr qreal kTextSize = 20;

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
    start_ = new VLabel(QString(), style, onPage, this);
    ending_ = new VLabel(QString(), style, ThemeColor(&ComponentColors::accentOnBrand), this);
    ending_->setObjectName(QStringLiteral("typedEnding"));
    for (VLabel* label : {start_, ending_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    auto* row = new QWidget(this);
    row->setMinimumHeight(kRowMinHeight);
    row->setMaximumHeight(kRowMaxHeight);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kGap);
    rowLayout->addWidget(start_, kStartParts);
    rowLayout->addWidget(ending_, kEndingParts);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceXs));
    column->addWidget(lead_);
    column->addWidget(row);

    typing_.setInterval(int(SloganTypewriter::kGraphemeMs));
    connect(&typing_, &QTimer::timeout, this, &LandingSlogan::tick);
    typing_.start();
    retranslate();
    tick();
}

QString LandingSlogan::typed() const
{
    return ending_->text();
}

void LandingSlogan::tick()
{
    const QString text = typewriter_.textAt(clock_->currentMillis());
    if (text != ending_->text()) {
        ending_->setText(text);
    }
}

void LandingSlogan::retranslate()
{
    const AuthTexts& texts = l10n(this).auth();
    lead_->setText(texts.landingSloganLead());
    start_->setText(texts.landingSloganStart());
    // The ending on screen finishes in its language; the next one is in the new one.
    typewriter_.setEndings(texts.landingSloganEndings());
}

void LandingSlogan::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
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
