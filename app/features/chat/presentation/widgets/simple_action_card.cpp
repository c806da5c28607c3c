/*
 * Paints an action card by hand and turns clicks into a call of onTap_. Entering and leaving with
 * the pointer run hover_ between 0 and 1, and each value repaints the card; colours, border, icon
 * size and inset are all worked out from that one number. paintEvent() draws the box, then gives
 * the tile, the texts and the chips their bands of the content. describe() keeps the accessible
 * texts and the tooltip equal to what is painted, so it has to run after a change of definition_
 * or maxLabel_.
 */
#include "features/chat/presentation/widgets/simple_action_card.h"

#include "core/common/widgets/soft_shadow.h"
#include "core/theme/app_icons.h"
#include "core/theme/contrast.h"
#include "core/theme/readable_tone.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "core/common/widgets/live_texts.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace velmora {

namespace {

// Room around the card's box for its shadow.
constexpr qreal kShadowRoom = 6;
constexpr qreal kTileSize = 40;
constexpr qreal kTileRadius = 12;
constexpr qreal kBadgeSize = 16;
constexpr qreal kChipHeight = 18;
constexpr qreal kChipGap = 4;
constexpr int kPreferredWidth = 150;

QColor mix(const QColor& base, const QColor& top, qreal amount)
{
    return lerpColor(base, top, amount);
}

// The text of `text` in `style` that fits `lines` lines of `width`, the last ending in "…" when cut.
QStringList fittedLines(const QString& text, const QFont& font, qreal width, int lines)
{
    // Lines are laid out one by one until the text or the allowance runs out; createLine() gives
    // an invalid line once nothing is left.
    QStringList result;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (int line = 0; line < lines; ++line) {
        QTextLine next = layout.createLine();
        if (!next.isValid()) {
            break;
        }
        // The width must be set before the line's start and length are read, because setting it is
        // what breaks the text.
        next.setLineWidth(width);
        result << text.mid(next.textStart(), next.textLength()).trimmed();
        // The last allowed line is cut from its own start to the end of the whole text, not only
        // to its break. That way the ellipsis comes after as much of the remaining text as the
        // width can hold.
        if (line == lines - 1 && next.textStart() + next.textLength() < text.size()) {
            result.last() = QFontMetricsF(font).elidedText(text.mid(next.textStart()), Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return result;
}

} // namespace

SimpleActionCard::SimpleActionCard(ActionDefinition definition, bool isEnabled, bool isMaxPlan,
                                   std::function<void()> onTap, QWidget* parent)
    : VPressable(parent), definition_(std::move(definition)), isEnabled_(isEnabled), isMaxPlan_(isMaxPlan),
      onTap_(std::move(onTap))
{
    setObjectName(QStringLiteral("actionCard"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // A disabled card stays a widget that takes the pointer: it still shows its hover and the
    // forbidden pointer, and only its tap does nothing.
    setCursor(isEnabled_ ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    // maxLabel_ has to be set before describe(), which reads it for the accessible description
    // when the lock chip shows.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        maxLabel_ = texts.chat().chatPapersMaxPlan();
        describe();
    });
    // Until its first run the animation reads its start value, so a new card is painted at rest.
    hover_.setDuration(kAnimationMs);
    hover_.setStartValue(0.0);
    hover_.setEndValue(1.0);
    hover_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&hover_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The widget itself stays enabled, so clicks arrive on a disabled card too and are dropped
        // here. The second test matters because calling an empty std::function throws.
        if (isEnabled_ && onTap_) {
            onTap_();
        }
    });
}

// Only the definition is replaced: isEnabled_ and isMaxPlan_ keep the values given at
// construction.
void SimpleActionCard::setDefinition(ActionDefinition definition)
{
    definition_ = std::move(definition);
    describe();
}

void SimpleActionCard::describe()
{
    setAccessibleName(definition_.title);
    setAccessibleDescription(definition_.description + QStringLiteral(", ") + definition_.durationText
                             + (showsMaxChip() ? QStringLiteral(", ") + maxLabel_ : QString()));
    // The description may be cut at two lines; the pointer resting on the card shows all of it.
    setToolTip(definition_.description);
    update();
}

qreal SimpleActionCard::currentIconSize() const
{
    // Runs from 18 to 20 with the eased hover value, so a value of 0.5 gives 19.
    return kIconSize + (kHoveredIconSize - kIconSize) * hover_.currentValue().toReal();
}

qreal SimpleActionCard::currentInset() const
{
    return kInset + (kHoveredInset - kInset) * hover_.currentValue().toReal();
}

QSize SimpleActionCard::sizeHint() const
{
    // The preferred height keeps a width to height ratio of 0.85: 150 / 0.85 rounds to 176.
    return {kPreferredWidth, qRound(kPreferredWidth / 0.85)};
}

QSize SimpleActionCard::minimumSizeHint() const
{
    return {100, 120};
}

void SimpleActionCard::setHovered(bool hovered)
{
    if (isHovered_ == hovered) {
        return;
    }
    isHovered_ = hovered;
    // Turning a running animation round makes it go back from the look it has reached: a pointer
    // that leaves after 100 ms needs 100 ms to return to rest. A stopped animation is started, and
    // with the backward direction set first it begins at the end value 1.
    hover_.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (hover_.state() != QAbstractAnimation::Running) {
        hover_.start();
    }
    update();
}

void SimpleActionCard::enterEvent(QEnterEvent* event)
{
    VPressable::enterEvent(event);
    setHovered(true);
}

void SimpleActionCard::leaveEvent(QEvent* event)
{
    VPressable::leaveEvent(event);
    setHovered(false);
}

void SimpleActionCard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool presses = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Accepting the key keeps it from travelling on to a parent widget, which might act on it.
    // Other keys still reach the base class.
    if (presses && !isEnabled_) {
        event->accept(); // a disabled card takes the key and does nothing with it
        return;
    }
    VPressable::keyPressEvent(event);
}

void SimpleActionCard::changeEvent(QEvent* event)
{
    VPressable::changeEvent(event);
    // The colours are read from the theme while painting, so a repaint is enough to take on a new
    // palette.
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

void SimpleActionCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const qreal hover = hover_.currentValue().toReal();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    const QColor sheet = theme.components.presenterSurface;
    const QColor hue = definition_.color;

    QColor fill;
    QColor border;
    qreal borderWidth = 1.2;
    if (isEnabled_) {
        // At full hover the hue's share in the fill is 0.06 and the border is 1.2 + 0.8 = 2 wide.
        fill = mix(theme.colors.surface, hue, 0.06 * hover);
        border = mix(withOpacity(hue, 0.3), hue, hover);
        borderWidth = 1.2 + 0.8 * hover;
        const QColor shadow = withOpacity(hue, 0.12 + 0.18 * hover);
        paintSoftShadow(painter, box, kRadius, shadow, 6 + 10 * hover, QPointF(0, 2 + 3 * hover));
    } else {
        fill = over(withOpacity(theme.colors.surface, 0.3), sheet);
        border = theme.colors.outline;
        paintSoftShadow(painter, box, kRadius, withOpacity(theme.components.cardShadow, 0.4), 4, QPointF(0, 1));
    }
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    // A pen is centred on its path, so the outline moves in by half its width and the outer edge
    // stays on the box while the border thickens.
    const qreal half = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), kRadius, kRadius);

    const qreal inset = currentInset();
    const QRectF content = box.adjusted(inset, inset, -inset, -inset);
    // The content is split 3 : 4 : 2 between tile, texts and chips. At the preferred 150 by 176
    // the box is 138 by 164; an inset of 10 leaves a height of 144, so the unit is 16 and the
    // bands are 48, 64 and 32 high.
    const qreal unit = content.height() / 9.0;
    paintTile(painter, QRectF(content.left(), content.top(), content.width(), unit * 3), hover);
    paintTexts(painter, QRectF(content.left(), content.top() + unit * 3, content.width(), unit * 4));
    paintChips(painter, QRectF(content.left(), content.top() + unit * 7, content.width(), unit * 2));

    // The ring needs both the focus and a visible keyboard focus, and it is drawn last so that
    // nothing covers it.
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, box, kRadius, theme.components.focusRing);
    }
}

void SimpleActionCard::paintTile(QPainter& painter, const QRectF& area, qreal hover)
{
    const AppTheme& theme = appTheme(this);
    // On a low card the tile shrinks with its band. At the minimum height of 120 the content is 88
    // high at rest, so the tile gets about 29 instead of 40.
    const qreal side = qMin(kTileSize, area.height());
    const QRectF tile(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const QColor grey = withOpacity(theme.colors.onSurface, 0.4);
    if (isEnabled_) {
        paintSoftShadow(painter, tile, kTileRadius, withOpacity(definition_.color, 0.18 + 0.1 * hover), 8, QPointF(0, 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(over(withOpacity(definition_.color, 0.14), theme.colors.surface));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(over(withOpacity(theme.colors.onSurface, 0.08), theme.components.presenterSurface));
    }
    painter.drawRoundedRect(tile, kTileRadius, kTileRadius);
    const qreal iconSize = currentIconSize();
    const QRectF iconBox(tile.center().x() - iconSize / 2, tile.center().y() - iconSize / 2, iconSize, iconSize);
    velmora::icon(definition_.icon, iconSize, isEnabled_ ? definition_.color : grey).paint(&painter, iconBox.toRect());
    // The badge depends on the action alone, so a person on the max plan sees it too; the lock
    // chip also asks for isMaxPlan_ to be false.
    if (definition_.requiresMaxPlan) {
        // The badge sticks out of the tile's top right corner by 5 on both sides.
        const QRectF badge(tile.right() - kBadgeSize + 5, tile.top() - 5, kBadgeSize, kBadgeSize);
        QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
        gradient.setColorAt(0, theme.custom.accent.lighter(115));
        gradient.setColorAt(1, theme.custom.accent.darker(115));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(gradient);
        painter.drawEllipse(badge);
        const QRectF mark = badge.adjusted(3, 3, -3, -3);
        velmora::icon(QStringLiteral("workspace_premium"), mark.height(), Qt::white).paint(&painter, mark.toRect());
    }
}

void SimpleActionCard::paintTexts(QPainter& painter, const QRectF& area)
{
    const AppTheme& theme = appTheme(this);
    // This must stay the same as the disabled fill in paintEvent(), because the dimmed text
    // colours are worked out against it. paintChips() mixes the same colour for its pills.
    const QColor behind = isEnabled_ ? theme.colors.surface : over(withOpacity(theme.colors.surface, 0.3),
                                                                   theme.components.presenterSurface);
    // The faded colour is first flattened onto the card, so readableTone() compares two opaque
    // colours.
    const QColor titleColor = isEnabled_ ? theme.colors.onSurface
                                         : readableTone(over(withOpacity(theme.colors.onSurface, 0.6), behind), behind);
    const QColor lineColor = isEnabled_ ? theme.colors.onSurfaceVariant
                                        : readableTone(over(withOpacity(theme.colors.onSurfaceVariant, 0.5), behind), behind);
    const QFont titleFont = textTheme().titleSmall.withWeight(700).font();
    const QFont lineFont = textTheme().bodySmall.font();
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF lineMetrics(lineFont);
    const QStringList lines = fittedLines(definition_.description, lineFont, area.width(), 2);
    // The height counts the lines really produced, so a title with a single description line is
    // centred as well. If the block is taller than its band, it starts at the band's top and does
    // not rise into the tile.
    const qreal height = titleMetrics.height() + tokens::spaceXs + lines.size() * lineMetrics.height();
    qreal y = area.top() + qMax(0.0, (area.height() - height) / 2);
    painter.setFont(titleFont);
    painter.setPen(titleColor);
    painter.drawText(QRectF(area.left(), y, area.width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     titleMetrics.elidedText(definition_.title, Qt::ElideRight, area.width()));
    y += titleMetrics.height() + tokens::spaceXs;
    painter.setFont(lineFont);
    painter.setPen(lineColor);
    for (const QString& line : lines) {
        painter.drawText(QRectF(area.left(), y, area.width(), lineMetrics.height()), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineMetrics.height();
    }
}

void SimpleActionCard::paintChips(QPainter& painter, const QRectF& area)
{
    const AppTheme& theme = appTheme(this);
    const QFont font = textTheme().labelSmall.withWeight(600).font();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QColor card = isEnabled_ ? theme.colors.surface : over(withOpacity(theme.colors.surface, 0.3),
                                                                 theme.components.presenterSurface);
    const bool lock = showsMaxChip();
    // Two chips need 18 + 18 + 4 = 40. In a band of 32 the spare height is negative, and the limit
    // of 0 below starts them at the top of the band; a single chip there starts 7 lower.
    const qreal total = kChipHeight * (lock ? 2 : 1) + (lock ? kChipGap : 0);
    qreal y = area.top() + qMax(0.0, (area.height() - total) / 2);
    // Draws one pill at y and then moves y on, so the order of the calls is the order from top to
    // bottom.
    const auto chip = [&](const QString& text, const QString& glyph, const QColor& hue, bool grey) {
        const qreal glyphSize = glyph.isEmpty() ? 0 : 11;
        // The 16 is the padding of 8 on either side, and a glyph adds 11 plus a gap of 3. A text
        // 40 wide gives a pill of 56, or 70 with a glyph; a pill held to the area's width gets its
        // text elided below.
        const qreal width = qMin(area.width(), metrics.horizontalAdvance(text) + 16 + (glyphSize ? glyphSize + 3 : 0));
        const QRectF pill(area.center().x() - width / 2, y, width, kChipHeight);
        const QColor fill = over(withOpacity(grey ? theme.colors.onSurface : hue, grey ? 0.08 : 0.12), card);
        const QColor ink = grey ? readableTone(theme.colors.onSurfaceVariant, fill) : readableTone(hue, fill);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, kChipHeight / 2, kChipHeight / 2);
        QRectF inner = pill.adjusted(8, 0, -8, 0);
        if (glyphSize) {
            const QRectF mark(inner.left(), pill.center().y() - glyphSize / 2, glyphSize, glyphSize);
            velmora::icon(glyph, glyphSize, ink).paint(&painter, mark.toRect());
            inner.setLeft(mark.right() + 3);
        }
        painter.setPen(ink);
        painter.drawText(inner, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, inner.width()));
        y += kChipHeight + kChipGap;
    };
    chip(definition_.durationText, QString(), definition_.color, !isEnabled_);
    if (lock) {
        // Grey is false here, so the lock chip keeps the accent colour even on a disabled card.
        chip(maxLabel_, QStringLiteral("lock"), theme.custom.accent, false);
    }
}

} // namespace velmora
