/*
 * Shows one article as a card that opens its detail page or, in selection mode, reports the tap to
 * its owner. The constructor builds the children once from article_ and options_; parts that do
 * not apply stay null, and later code tests the pointers. Mouse, keyboard and accessible presses
 * all end in handleTap. Hover and selection share animation_, whose current time paintEvent turns
 * into the card's scale and shadow, while applySelectionLook carries the selected state to the
 * children.
 */
#include "core/common/widgets/v_articles_card.h"

#include "core/route/app_router.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/utils/launch_url.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kRadius = 16;
constexpr int kPadding = 16;
constexpr int kGap = 12;
constexpr int kAbstractLength = 300;
constexpr int kButtonHeight = 40;
constexpr int kBadgeMs = 300;
// Room around the card's box for its shadow and its growth on hover.
constexpr QMargins kShadowRoom{6, 4, 6, 10};

// The lift of hover and selection: an ease-out cubic.
qreal liftCurve(qreal t)
{
    // Most of the lift comes early: halfway through the time the curve is already at 1 - 0.5³ =
    // 0.875.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

// The selection indicator: a 4 × 40 bar, primary when selected.
class SelectionIndicator : public QWidget {
public:
    explicit SelectionIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(4, 40); }
    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected_ ? theme.colors.primary : withOpacity(theme.colors.outline, 0.3));
        // A radius of 2 is half the bar's width, which makes its ends round.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    bool selected_ = false;
};

// The selection mark: a 32-pixel circle, filled primary with a white check when selected.
class SelectionMark : public QWidget {
public:
    explicit SelectionMark(QWidget* parent) : QWidget(parent) { setFixedSize(32, 32); }
    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the 1.5 pen is taken off each side, so the stroke's outer edge just touches the
        // widget's edge instead of being cut by it.
        const QRectF circle = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(selected_ ? theme.colors.primary : withOpacity(theme.colors.outline, 0.3), 1.5));
        painter.setBrush(selected_ ? theme.colors.primary : withOpacity(theme.colors.outline, 0.1));
        painter.drawEllipse(circle);
        // The circle's centre is (16, 16), so the 18-pixel glyph lands on whole pixels at (7, 7).
        const QRect glyph = QRectF(circle.center() - QPointF(9, 9), QSizeF(18, 18)).toAlignedRect();
        if (selected_) {
            icon(QStringLiteral("check_circle"), 18, Qt::white, IconStyle::filled).paint(&painter, glyph);
        } else {
            icon(QStringLiteral("radio_button_unchecked"), 18, withOpacity(theme.colors.onSurface, 0.6)).paint(&painter, glyph);
        }
    }

private:
    bool selected_ = false;
};

// A button of the action row: light (primary tint, primary text, primary border) or solid.
class CardActionButton : public VPressable {
public:
    CardActionButton(const QString& label, QString iconName, bool solid, QWidget* parent)
        : VPressable(parent), icon_(std::move(iconName)), solid_(solid)
    {
        setText(label);
        setAccessibleName(label);
        setFont(textTheme().labelLarge.withWeight(600).font());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint the button when the pointer enters or leaves; the state layer reads
        // underMouse() only while painting.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kButtonHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The label's width rounded up, a 16 icon, a gap of 6 and 16 of padding on either side: a
        // label of 80.4 asks for 81 + 54 = 135. The same 16 and 6 are used again in paintEvent and
        // must change together with these.
        return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 16 + 6 + 32, kButtonHeight};
    }
    // A layout that respects the minimum never squeezes the label; the eliding in paintEvent is
    // for a button that is made narrower all the same.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The solid button gives up one more pixel at the bottom for its shadow, which falls 1
        // pixel down; the light one has no shadow.
        const QRectF shape = QRectF(rect()).adjusted(1, 1, -1, solid_ ? -2 : -1);
        constexpr qreal radius = 10;
        QColor foreground;
        if (solid_) {
            paintSurface(painter, shape,
                         {.fill = ThemeColor(&ColorScheme::primary), .radius = radius,
                          .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.2), .blur = 2,
                                                  .offset = {0, 1}}},
                         theme);
            foreground = theme.colors.onPrimary;
        } else {
            paintSurface(painter, shape,
                         {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1),
                          .border = ThemeColor(&ColorScheme::primary).withOpacity(0.3), .radius = radius},
                         theme);
            foreground = theme.components.primaryText;
        }
        paintStateLayer(painter, shape, radius, foreground, InteractionState::of(*this, focus_));
        const QFontMetricsF metrics(font());
        // What the icon, the gap and 16 of padding at the right leave is the label's limit. Icon
        // and label are then centred as one group: in a shape 118 wide a label of 60 fits the
        // limit of 80, the group is 82 wide and starts 41 left of the centre.
        const qreal labelWidth = std::min(metrics.horizontalAdvance(text()), shape.width() - 16 - 6 - 16);
        const qreal contentWidth = 16 + 6 + labelWidth;
        const qreal x = shape.center().x() - contentWidth / 2;
        velmora::icon(icon_, 16, foreground).paint(&painter, QRectF(x, shape.center().y() - 8, 16, 16).toAlignedRect());
        painter.setPen(foreground);
        painter.setFont(font());
        // The label starts 22 in, after the icon and the gap. The extra pixel of width keeps
        // rounding from eliding a label that fits exactly.
        painter.drawText(QRectF(x + 22, shape.top(), labelWidth + 1, shape.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(text(), Qt::ElideRight, labelWidth + 1));
        if (focus_.visible()) {
            paintFocusRing(painter, shape, radius, theme.components.focusRing);
        }
    }

private:
    QString icon_;
    bool solid_;
    KeyboardFocus focus_{this};
};

// The badge over a selected card: a primary circle with a white check, growing in over 300 ms.
class SelectionBadge : public QWidget {
public:
    explicit SelectionBadge(QWidget* parent) : QWidget(parent)
    {
        // The 12 extra pixels are room for the shadow and the overshoot of the growth. The circle
        // stands at (6, 4), which leaves 6 at each side, 4 above and 8 below, where the shadow
        // falls 2 lower.
        setFixedSize(28 + 12, 28 + 12);
        // A press on the badge goes through to the card, which would otherwise have a dead spot in
        // its corner.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        grow_.setStartValue(0.0);
        grow_.setEndValue(1.0);
        grow_.setDuration(kBadgeMs);
        // OutBack passes the end value by about a tenth before it settles, so the scale briefly
        // exceeds 1.
        grow_.setEasingCurve(QEasingCurve::OutBack);
        connect(&grow_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    void appear()
    {
        // start() does nothing on a running animation; stopping first makes the badge grow from 0
        // again.
        grow_.stop();
        grow_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // At rest the scale is 1 whatever the animation's value. A card built already selected
        // never calls appear(), and its badge would otherwise be drawn at the start value of 0.
        const qreal scale = grow_.state() == QAbstractAnimation::Running ? grow_.currentValue().toReal() : 1.0;
        const QRectF circle(6, 4, 28, 28);
        // Scaling works from the origin, so the circle's centre is moved there and back; the badge
        // grows in place instead of drifting from the top left corner.
        painter.translate(circle.center());
        painter.scale(scale, scale);
        painter.translate(-circle.center());
        paintSoftShadow(painter, circle, 14, withOpacity(theme.colors.primary, 0.3), 8, {0, 2});
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primary);
        painter.drawEllipse(circle);
        icon(QStringLiteral("check"), 16, Qt::white).paint(&painter, QRectF(circle.center() - QPointF(8, 8), QSizeF(16, 16)).toAlignedRect());
    }

private:
    QVariantAnimation grow_;
};

// The hint chip of an unselected card in selection mode.
class SelectionHint : public QWidget {
public:
    explicit SelectionHint(QWidget* parent) : QWidget(parent)
    {
        // The hint lies over the card's content, so presses on it must reach the card for the tap
        // it invites.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 10, 4);
        row->setSpacing(4);
        row->addWidget(new VIcon(QStringLiteral("touch_app"), 12, ThemeColor(&ColorScheme::onSurface).withOpacity(0.6), this));
        label_ = new VLabel(l10n(this).core().articleCardTapToSelect(), TextStyle{.size = 10, .weight = 400},
                            ThemeColor(&ColorScheme::onSurfaceVariant), this);
        row->addWidget(label_);
    }
    // The chip is in no layout of the card, so nothing but adjustSize() fits it to the new text.
    void retranslate() { label_->setText(l10n(this).core().articleCardTapToSelect()); adjustSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(theme.colors.outline, 0.2), 1));
        painter.setBrush(theme.colors.surfaceContainer);
        // The inset of half a pixel centres the 1-pixel outline on whole pixels and keeps it
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    VLabel* label_;
};

// One item of the metadata box: an icon beside a small label over a value on one line.
QWidget* metadataItem(const QString& iconName, const QString& label, const QString& value,
                      std::optional<ThemeColor> valueColor, QWidget** valueOut, QWidget* parent)
{
    // The item belongs to `parent`, and everything in it to the item. `valueOut` may be null;
    // otherwise it receives the value's widget, which stays owned by the item. Without a
    // `valueColor` the value takes onSurface at 90 %.
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new VIcon(iconName, 14, ThemeColor(&ColorScheme::onSurface).withOpacity(0.6), item), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new VLabel(label, TextStyle{.size = 10, .weight = 500}, ThemeColor(&ColorScheme::onSurfaceVariant), item));
    auto* valueText = new VClampedText(value, TextStyle{.size = 11, .weight = 600}.font(),
                                       valueColor.value_or(ThemeColor(&ColorScheme::onSurface).withOpacity(0.9)), 1, 1.2, item);
    texts->addWidget(valueText);
    // The texts take all the width the icon leaves, so a long value is shortened and the icon
    // keeps its size.
    row->addLayout(texts, 1);
    if (valueOut) {
        *valueOut = valueText;
    }
    return item;
}

} // namespace

// Builds the children from top to bottom, then the two overlays, and applies the selection look
// last because that step reaches into the children made before it.
VArticlesCard::VArticlesCard(Article article, VArticlesCardOptions options, QWidget* parent)
    : QWidget(parent), article_(std::move(article)), options_(std::move(options))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(article_.title);
    AccessibleTraits& traits = AccessibleTraits::of(this);
    traits.setRole(QAccessible::Button);
    // Assistive technology takes the same path as a click, so selection mode and navigation behave
    // alike for both.
    traits.press = [this] { handleTap(); };
    animation_.setDuration(kAnimationMs);
    // The values serve only to make valueChanged fire and repaint the card; the painting takes its
    // progress from currentTime(). Without a start and an end value the signal would not come.
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    auto* column = new QVBoxLayout(this);
    // The content is inset by the shadow room as well as the padding: 22 left and right, 20 above
    // and 26 below.
    column->setContentsMargins(kShadowRoom.left() + kPadding, kShadowRoom.top() + kPadding,
                               kShadowRoom.right() + kPadding, kShadowRoom.bottom() + kPadding);
    column->setSpacing(kGap);
    column->addWidget(buildHeader());
    // An empty title makes no widget and title_ stays null, so the column keeps no gap for it.
    // Authors and abstract are handled the same way, whether they are absent or empty.
    if (!article_.title.isEmpty()) {
        QFont font = textTheme().titleLarge.withWeight(700).font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        title_ = new VClampedText(article_.title, font, ThemeColor(&ColorScheme::onSurface), 3, 1.3, this);
        column->addWidget(title_);
    }
    if (article_.authors && !article_.authors->isEmpty()) {
        auto* authors = new QWidget(this);
        auto* row = new QHBoxLayout(authors);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // Aligned to the top, the icon stays beside the first line when the authors take two.
        row->addWidget(new VIcon(QStringLiteral("people"), 16, ThemeColor(&ColorScheme::onSurface).withOpacity(0.6), authors),
                       0, Qt::AlignTop);
        QFont font = textTheme().bodyMedium.withWeight(500).font();
        font.setItalic(true);
        authors_ = new VClampedText(*article_.authors, font, ThemeColor(&ColorScheme::onSurface).withOpacity(0.8), 2, 1.2,
                                    authors);
        row->addWidget(authors_, 1);
        column->addWidget(authors);
    }
    if (article_.abstract && !article_.abstract->isEmpty()) {
        // Escaped, the abstract shows no pictures: it needs no server.
        abstract_ = new VTruncateText(article_.abstract->toHtmlEscaped(), kAbstractLength, true, nullptr, this);
        column->addWidget(abstract_);
    }
    column->addWidget(buildMetadataSection());
    column->addWidget(buildActionButtons());

    // The overlays are in no layout: resizeEvent places them over the content. They are made
    // together, so a test of badge_ answers for hint_ too.
    if (options_.selectionMode) {
        badge_ = new SelectionBadge(this);
        hint_ = new SelectionHint(this);
    }
    applySelectionLook();
    if (options_.isSelected) {
        // A card that starts selected is put at the animation's end without running it. A later
        // deselection then plays backward from there.
        animation_.setCurrentTime(kAnimationMs);
    }
}

// The row holds the indicator at the left, then the avatars, and the mark at the right; the first
// and last exist only in selection mode.
QWidget* VArticlesCard::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    if (options_.selectionMode) {
        indicator_ = new SelectionIndicator(header);
        row->addWidget(indicator_, 0, Qt::AlignTop);
    }
    row->addWidget(new VOverlappingAvatar(article_.getValidImageUrls(), options_.images,
                                          {.size = 28, .step = 18, .maxCount = 3}, header),
                   0, Qt::AlignTop);
    // Takes up the free width, which keeps the avatars at the left and pushes the mark to the
    // right edge.
    row->addStretch(1);
    if (options_.selectionMode) {
        mark_ = new SelectionMark(header);
        row->addWidget(mark_, 0, Qt::AlignTop);
    }
    // In selection mode the header stays even without pictures, because the indicator and the mark
    // stand in it.
    if (!options_.selectionMode && article_.getValidImageUrls().isEmpty()) {
        header->hide(); // nothing to show in it
    }
    return header;
}

QWidget* VArticlesCard::buildMetadataSection()
{
    // The box around the metadata: the surface container colour at 50 %, a thin outline.
    auto* box = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(0.5),
                              .border = ThemeColor(&ColorScheme::outlineVariant).withOpacity(0.6),
                              .radius = 10},
                             this);
    // Both items get a stretch of 1, so they share the width evenly whatever their texts.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    const CoreTexts& texts = l10n(this).core();
    // A missing date leaves the value empty under its label, while a missing journal gets a text
    // that says so. An empty string in either field counts as present and is shown as it is.
    row->addWidget(metadataItem(QStringLiteral("calendar_today"), texts.articleCardPublished(),
                                article_.publishedDate.value_or(QString()), std::nullopt, nullptr, box),
                   1);
    row->addWidget(metadataItem(QStringLiteral("menu_book"), texts.articleCardJournal(),
                                article_.journal.value_or(texts.articleCardNoJournal()),
                                ThemeColor(&ComponentColors::warningText), &journal_, box),
                   1);
    return box;
}

// Makes a button for each address the article has. A single button takes the whole width; with
// two, each has a stretch of 1.
QWidget* VArticlesCard::buildActionButtons()
{
    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    const CoreTexts& texts = l10n(this).core();
    if (article_.url) {
        abstractButton_ = new CardActionButton(texts.articleCardAbstract(), QStringLiteral("description"), false, actions);
        // The address is read at the click, not copied. Dereferencing holds because the button
        // exists only when `url` was set, so code that changes article_ later must keep it set.
        // The other button relies on `fullTextUrl` in the same way.
        connect(abstractButton_, &QAbstractButton::clicked, this, [this] { helpers::vLaunchUrl(*article_.url); });
        row->addWidget(abstractButton_, 1);
    }
    if (article_.fullTextUrl) {
        fullTextButton_ = new CardActionButton(texts.articleCardFullArticle(), QStringLiteral("open_in_new"), true, actions);
        connect(fullTextButton_, &QAbstractButton::clicked, this, [this] { helpers::vLaunchUrl(*article_.fullTextUrl); });
        row->addWidget(fullTextButton_, 1);
    }
    if (!abstractButton_ && !fullTextButton_) {
        actions->hide(); // an empty row
    }
    return actions;
}

// Changes the look only and does not call onSelect, so an owner can call it from that callback
// without a loop.
void VArticlesCard::setSelected(bool selected)
{
    // Setting the same state again must not restart the animation or make the badge grow a second
    // time.
    if (selected == options_.isSelected) {
        return;
    }
    // Stored before the calls below, since applySelectionLook and the painting read the state from
    // options_.
    options_.isSelected = selected;
    applySelectionLook();
    runAnimation(selected);
    if (selected && badge_) {
        // The cast holds because the constructor stores nothing but a SelectionBadge in badge_;
        // the casts in applySelectionLook rest on the same rule.
        static_cast<SelectionBadge*>(badge_)->appear();
    }
}

// Brings every part in line with options_.isSelected and can be called repeatedly. The constructor
// uses it for the first state, setSelected for each change.
void VArticlesCard::applySelectionLook()
{
    if (indicator_) {
        static_cast<SelectionIndicator*>(indicator_)->setSelected(options_.isSelected);
    }
    if (mark_) {
        static_cast<SelectionMark*>(mark_)->setSelected(options_.isSelected);
    }
    if (title_) {
        title_->setColor(options_.isSelected ? ThemeColor(&ComponentColors::primaryText) : ThemeColor(&ColorScheme::onSurface));
    }
    if (badge_) {
        // Exactly one of the two overlays shows: the badge on a selected card, the hint on an
        // unselected one.
        badge_->setVisible(options_.isSelected);
        hint_->setVisible(!options_.isSelected);
    }
    setAccessibleDescription(options_.isSelected ? l10n(this).core().articleCardSelected() : QString());
    // Only a card in selection mode reports a checked state; outside it the card is a plain button
    // to assistive technology.
    if (options_.selectionMode) {
        AccessibleTraits::of(this).setChecked(options_.isSelected);
    }
    update();
}

// While the animation runs, only its direction changes, so a pointer that leaves halfway turns the
// lift back from where it is. From rest, start() begins at 0 going forward and at the full
// duration going backward.
void VArticlesCard::runAnimation(bool forward)
{
    animation_.setDirection(forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (animation_.state() != QAbstractAnimation::Running) {
        animation_.start();
    }
}

// A selected card is slightly smaller at once, whatever the animation's time. Otherwise the lift
// adds up to 1 %: halfway through the time the scale is 1 + 0.01 × 0.875 = 1.00875.
qreal VArticlesCard::currentScale() const
{
    if (options_.isSelected) {
        return 0.98;
    }
    return 1.0 + 0.01 * liftCurve(animation_.currentTime() / qreal(kAnimationMs));
}

// Runs from 2 at rest to 8 when lifted, 7.25 halfway through the time. paintEvent uses it as the
// shadow's blur and half of it as the shadow's drop.
qreal VArticlesCard::currentElevation() const
{
    return 2 + 6 * liftCurve(animation_.currentTime() / qreal(kAnimationMs));
}

void VArticlesCard::onHover(bool entered)
{
    // In selection mode the animation belongs to the selection; a hover would run it back or forth
    // against setSelected. hovered_ therefore stays false there.
    if (options_.selectionMode) {
        return;
    }
    hovered_ = entered;
    runAnimation(entered);
    // The border and the second shadow depend on hovered_ itself, so they change now and not with
    // the animation's next step.
    update();
}

// A tap does not select the card by itself: onSelect gets the article, and the look changes only
// when setSelected is called. In selection mode without a callback the tap opens the detail page,
// and without a router it does nothing.
void VArticlesCard::handleTap()
{
    if (options_.selectionMode && options_.onSelect) {
        options_.onSelect(article_);
        return;
    }
    if (AppRouter* router = AppRouter::of(this)) {
        // The detail page's result, if any, is not the card's.
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/article-detail"), ArgumentMap{{"article", article_}});
    }
}

void VArticlesCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card's box is drawn at its scale around its centre; its content keeps its place.
    const qreal scale = currentScale();
    // Takes the shadow room off and scales the rest about its centre. A widget of 400 × 300 leaves
    // a box of 388 × 286; at 1.01 it is 391.88 wide, so each side moves out by 1.94, within the 6
    // kept free.
    const QRectF full = QRectF(rect().marginsRemoved(kShadowRoom));
    const QSizeF size = full.size() * scale;
    const QRectF card(full.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const qreal elevation = currentElevation();
    if (options_.isSelected) {
        paintSoftShadow(painter, card, kRadius, withOpacity(theme.colors.primary, 0.2), 12, {0, 6}, 2);
        painter.setPen(QPen(theme.colors.primary, 1));
        painter.setBrush(lerpColor(theme.colors.surface, theme.colors.primaryContainer, 0.3));
    } else {
        // At rest the blur is 2 and the drop 1; fully lifted they are 8 and 4. The drop is why the
        // room below the card is larger than the room above.
        paintSoftShadow(painter, card, kRadius, withOpacity(theme.colors.shadow, 0.08), elevation, {0, elevation / 2});
        if (hovered_) {
            // A wide, faint glow in the primary colour over the first shadow. It comes at once
            // with the hover, while the first shadow grows with the animation.
            paintSoftShadow(painter, card, kRadius, withOpacity(theme.colors.primary, 0.1), 20, {0, 4});
            painter.setPen(QPen(withOpacity(theme.colors.primary, 0.2), 1.5));
        } else {
            painter.setPen(QPen(withOpacity(theme.colors.outline, 0.1), 1));
        }
        painter.setBrush(theme.colors.surface);
    }
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // Drawn last, so the card's fill and border do not cover the ring.
    if (keyboardFocus_.visible()) {
        paintFocusRing(painter, card, kRadius, theme.components.focusRing);
    }
}

void VArticlesCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In a card 400 wide the badge's widget moves to x = 400 - 6 - 12 - 28 - 6 = 348. Its circle
    // begins 6 further in and ends at 382, which is 12 short of the box's edge at 394. The 6 and
    // the 4 are the circle's place in SelectionBadge::paintEvent and must follow it.
    if (badge_) {
        // The badge's circle sits 12 from the card's top and right edges (its widget has room for the glow).
        badge_->move(width() - kShadowRoom.right() - 12 - 28 - 6, kShadowRoom.top() + 12 - 4);
        badge_->raise();
    }
    if (hint_) {
        // Sized before it is moved, because the position is counted back from the hint's own width
        // and height. Its right edge ends 12 inside the box and its lower edge 117 above the box's
        // bottom.
        hint_->adjustSize();
        hint_->move(width() - kShadowRoom.right() - 12 - hint_->width(), height() - kShadowRoom.bottom() - 117 - hint_->height());
        hint_->raise();
    }
}

void VArticlesCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The hint's text is asked for again through l10n once the card has a new parent. Outside
    // selection mode there is no hint and nothing to do.
    if (event->type() == QEvent::ParentChange && hint_) {
        static_cast<SelectionHint*>(hint_)->retranslate();
    }
}

void VArticlesCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    onHover(true);
}

void VArticlesCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    onHover(false);
}

void VArticlesCard::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears the flag, so pressing the right button while the left is held
    // cancels the tap.
    pressed_ = event->button() == Qt::LeftButton;
    // Accepted, the press stays with the card and is not passed on to its parent.
    event->accept();
}

void VArticlesCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap needs both press and release of the left button on the card; dragging out before
    // letting go cancels it. The shadow room counts as part of the card here.
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before handleTap, which runs the owner's callback or the router; nothing in this
    // method touches the card after that call.
    pressed_ = false;
    if (tapped) {
        handleTap();
    }
}

void VArticlesCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        handleTap();
        return;
    }
    // Other keys go to the base class, which leaves them unaccepted, so a parent can still use
    // them, for instance to scroll.
    QWidget::keyPressEvent(event);
}

} // namespace velmora
