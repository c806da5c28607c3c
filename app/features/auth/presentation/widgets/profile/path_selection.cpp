/*
 * Offers researcher paths as cards of which at most one is selected, and reports the slug of a
 * clicked card. `PathSelection` holds the selected slug and tells its cards which of them matches;
 * a card does not select itself when clicked. Each `ResearcherCard` turns its selected state into
 * an animated value from 0 to 1, from which the shadow, border, badge tint and mark are painted.
 * Texts are fetched again when the step is shown or the language changes, and matched to the cards
 * by position.
 */
#include "features/auth/presentation/widgets/profile/path_selection.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/widgets/profile/step_heading.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kRadius = tokens::radiusLarge;
constexpr int kPadding = 16;
constexpr int kBadge = 48;
constexpr int kBadgeIcon = 26;
constexpr int kMark = 24;
// Room above and below the card for its shadow; none beside it, so the card's edges line up with
// the heading's and the other steps' fields.
constexpr QMargins kShadowRoom{0, 2, 0, 6};

} // namespace

ResearcherCard::ResearcherCard(const ResearcherType& type, QWidget* parent)
    : VPressable(parent), slug_(type.slug),
      title_(new VLabel(type.title, textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface), this)),
      description_(new VClampedText(type.description, textTheme().bodyMedium.font(),
                                    ThemeColor(&ColorScheme::onSurfaceVariant), 2, 1.3, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A click must not toggle the card by itself; the selected state comes only through
    // `setSelected`.
    setCheckable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The title and two lines of description, never cut.
    const QFontMetrics title(textTheme().titleMedium.font());
    const QFontMetrics line(textTheme().bodyMedium.font());
    // Adds 8 for the shadow room, 32 for the padding, one title line, the gap and two description
    // lines at 1.3 line height. With a font line of 16 the description part is 2.6 * 16 = 41.6,
    // rounded up to 42 so that the second line is not clipped.
    setMinimumHeight(kShadowRoom.top() + kShadowRoom.bottom() + 2 * kPadding + title.height() + int(tokens::spaceXs)
                     + qCeil(2 * 1.3 * line.height()));
    setAccessibleName(type.title);
    // One path of several: the chosen one reads as checked, its description as its description.
    AccessibleTraits::of(this).setRole(QAccessible::RadioButton);
    AccessibleTraits::of(this).setChecked(false);
    title_->setWordWrap(true);
    for (QWidget* text : {static_cast<QWidget*>(title_), static_cast<QWidget*>(description_)}) {
        // Clicks on the texts fall through to the card.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXs));
    texts->addWidget(title_);
    texts->addWidget(description_);
    auto* row = new QHBoxLayout(this);
    // The sums are 16 at the left and right, 18 at the top and 22 at the bottom, which keeps the
    // texts inside the painted card and not merely inside the widget.
    row->setContentsMargins(kShadowRoom + QMargins(kPadding, kPadding, kPadding, kPadding));
    // The badge and the mark are painted in these places; a layout adds no spacing beside a spacer.
    row->setSpacing(0);
    row->addSpacing(kBadge + kPadding);
    row->addLayout(texts, 1);
    row->addSpacing(kPadding + kMark);

    selection_.setDuration(kAnimationMs);
    selection_.setEasingCurve(QEasingCurve::InOutCubic);
    selection_.setStartValue(0.0);
    selection_.setEndValue(1.0);
    // Each animation step only asks for a repaint; `paintEvent` reads the current value itself.
    connect(&selection_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QString ResearcherCard::iconFor(const QString& slug)
{
    if (slug == QStringLiteral("student")) {
        return QStringLiteral("school");
    }
    if (slug == QStringLiteral("academic")) {
        return QStringLiteral("psychology");
    }
    if (slug == QStringLiteral("industry")) {
        return QStringLiteral("work");
    }
    if (slug == QStringLiteral("independent")) {
        return QStringLiteral("person");
    }
    return QStringLiteral("science");
}

void ResearcherCard::setTexts(const QString& title, const QString& description)
{
    title_->setText(title);
    description_->setText(description);
    setAccessibleName(title);
    setAccessibleDescription(description);
}

// Starts the change from wherever the animation stands, so a quick reversal does not jump: a card
// deselected at 0.4 runs from 0.4 back to 0.
void ResearcherCard::setSelected(bool selected)
{
    // `selectResearcher` calls this on its cards whether or not they change, and this return keeps
    // an unchanged card from restarting its animation.
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    AccessibleTraits::of(this).setChecked(selected);
    // Read before the start and end values are replaced, since setting them can recompute the
    // current value. If there is no valid value yet, the end opposite to the new state is taken.
    const qreal now = selection_.currentValue().isValid() ? selection_.currentValue().toReal() : (selected ? 0.0 : 1.0);
    selection_.stop();
    selection_.setStartValue(now);
    selection_.setEndValue(selected ? 1.0 : 0.0);
    if (isVisible()) {
        selection_.start();
    } else {
        // A card that is not visible goes straight to its end value. The choice the step opens
        // with therefore appears already selected instead of animating in.
        selection_.setCurrentTime(selection_.duration());
    }
    update();
}

QRectF ResearcherCard::cardRect() const
{
    // The outline is drawn centred on this rectangle and is up to 2 wide, so an inset of 1 leaves
    // room for its outer half.
    return QRectF(rect().marginsRemoved(kShadowRoom)).adjusted(1, 1, -1, -1);
}

void ResearcherCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const ColorScheme& c = theme.colors;
    // Progress of the selection, on which the colours and sizes below depend. Without a valid
    // animation value it falls back to the settled state.
    const qreal t = selection_.currentValue().isValid() ? selection_.currentValue().toReal() : (selected_ ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();

    if (t > 0) {
        paintSoftShadow(painter, card, kRadius, withOpacity(c.primary, 0.18 * t), 12, QPointF(0, 3));
    }
    painter.setBrush(c.surfaceContainerLowest);
    // The outline grows from 1 to 2 as the card becomes selected.
    const qreal border = 1 + t;
    painter.setPen(QPen(lerpColor(c.outlineVariant, c.primary, t), border));
    painter.drawRoundedRect(card, kRadius, kRadius);

    // The badge with the path's icon.
    const QRectF badge(card.left() + kPadding - 1, card.center().y() - kBadge / 2.0, kBadge, kBadge);
    painter.setPen(Qt::NoPen);
    // The badge's tint goes from an opacity of 0.10 to 0.16 with the selection.
    painter.setBrush(withOpacity(c.primary, 0.10 + 0.06 * t));
    painter.drawEllipse(badge);
    const QRectF glyph(badge.center() - QPointF(kBadgeIcon / 2.0, kBadgeIcon / 2.0), QSizeF(kBadgeIcon, kBadgeIcon));
    velmora::icon(iconFor(slug_), kBadgeIcon, c.primary).paint(&painter, glyph.toRect());

    // The selection mark: a faint ring at 80 %, growing into a filled check.
    const QRectF markBox(card.right() - kPadding + 1 - kMark, card.center().y() - kMark / 2.0, kMark, kMark);
    // The circle grows around a fixed centre: its diameter is 19.2 at t = 0, 21.6 at t = 0.5 and
    // the full 24 at t = 1.
    const qreal scale = 0.8 + 0.2 * t;
    const QRectF mark(markBox.center() - QPointF(kMark * scale / 2, kMark * scale / 2), QSizeF(kMark * scale, kMark * scale));
    // The fill's opacity is t itself, so an unselected mark is an empty ring.
    painter.setBrush(withOpacity(c.primary, t));
    painter.setPen(QPen(lerpColor(c.outlineVariant, c.primary, t), 1.5));
    painter.drawEllipse(mark);
    if (t > 0) {
        painter.setOpacity(t);
        velmora::icon(QStringLiteral("check"), kMark * 0.7, c.onPrimary)
            .paint(&painter, QRectF(mark.center() - QPointF(kMark * 0.35, kMark * 0.35), QSizeF(kMark * 0.7, kMark * 0.7)).toRect());
        // Restored so that the focus ring below is not faded along with the check.
        painter.setOpacity(1);
    }
    if (keyboardFocus_.visible()) {
        paintFocusRing(painter, card, kRadius, theme.components.focusRing);
    }
}

PathSelection::PathSelection(std::optional<QString> researcherType, ProfileChanged onChanged, QWidget* parent)
    : QWidget(parent), selectedSlug_(std::move(researcherType)), onChanged_(std::move(onChanged)),
      heading_(new StepHeading(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(heading_);
    // A card begins with its own shadow room of 2, which is taken off here so that the gap under
    // the heading does not grow by it.
    column->addSpacing(qRound(tokens::spaceXxl) - kShadowRoom.top());
    for (const ResearcherType& type : researcherTypes(l10n(this))) {
        auto* card = new ResearcherCard(type, this);
        // Without an initial value the comparison is false for each card and none is selected.
        // Setting the state here does not call `onChanged_`.
        card->setSelected(selectedSlug_ == type.slug);
        connect(card, &QAbstractButton::clicked, this, [this, slug = type.slug] { selectResearcher(slug); });
        cards_.push_back(card);
        column->addWidget(card);
        column->addSpacing(qRound(tokens::spaceSm));
    }
    column->addStretch(1);
    // Also gives the cards their accessible descriptions, which the card's constructor does not
    // set.
    retranslate();
}

std::vector<ResearcherType> PathSelection::researcherTypes(const AppLocalizations& texts)
{
    return {{QStringLiteral("student"), texts.auth().profilePathStudentTitle(), texts.auth().profilePathStudentDescription()},
            {QStringLiteral("academic_professional"), texts.auth().profilePathProfessionalTitle(),
             texts.auth().profilePathProfessionalDescription()}};
}

// The slug and the cards are updated before the callback runs, so a callback that reads the step
// sees the new choice. A click on the card already selected is reported again.
void PathSelection::selectResearcher(const QString& slug)
{
    selectedSlug_ = slug;
    for (ResearcherCard* card : cards_) {
        card->setSelected(card->slug() == slug);
    }
    onChanged_(ProfileField::researcherType, slug);
}

void PathSelection::retranslate()
{
    const AppLocalizations& texts = l10n(this);
    heading_->setTexts(texts.auth().profilePathHeading(), texts.auth().profilePathLine());
    const std::vector<ResearcherType> types = researcherTypes(texts);
    // Cards and types are paired by index, so `researcherTypes` must keep its order between calls.
    // The double bound guards against lists of different lengths.
    for (std::size_t i = 0; i < cards_.size() && i < types.size(); ++i) {
        cards_[i]->setTexts(types[i].title, types[i].description);
    }
}

void PathSelection::showEvent(QShowEvent* event)
{
    retranslate();
    QWidget::showEvent(event);
}

void PathSelection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

} // namespace velmora
