/*
 * Shows a searchable grid of emoji with category tabs, a backspace and a pop-up strip of skin
 * tones, and edits the target document directly. Tabs, search text and language changes all lead
 * to fill(), which rebuilds the grid's cells from the catalogue or the recents. A click on a cell
 * or on a tone ends in choose(), which inserts the emoji, records it as recent and closes the
 * overlay. At most one tone strip is open at a time, and tones_ is null when there is none. Rows
 * reported by the grid are indexes into its current cells, so they hold only until the next
 * fill().
 */
#include "features/chat/presentation/widgets/emoji/chat_emoji_picker.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/emoji/emoji_grid.h"
#include "features/chat/presentation/widgets/emoji/emoji_recents.h"
#include "features/chat/presentation/widgets/emoji/emoji_text_editing.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kBarHeight = 46;
constexpr int kTabIcon = 22;
constexpr int kIndicator = 2;

// The position is the category: tab i takes icon i and opens EmojiCategory(i). The order here must
// therefore match the enum's values and the translated category names.
const std::array<QString, kEmojiCategories> kTabIcons{
    QStringLiteral("schedule"),       QStringLiteral("sentiment_satisfied"), QStringLiteral("cruelty_free"),
    QStringLiteral("local_cafe"),     QStringLiteral("sports_soccer"),       QStringLiteral("directions_car"),
    QStringLiteral("lightbulb"),      QStringLiteral("emoji_symbols"),       QStringLiteral("flag")};

// One tab of the category bar: its icon, the current one in full colour over an indicator line.
class EmojiTab final : public VPressable {
public:
    EmojiTab(QString iconName, QWidget* parent) : VPressable(parent), icon_(std::move(iconName))
    {
        // Checkable and auto-exclusive together make sibling tabs behave as a radio group:
        // checking one unchecks the other, and a click on the current tab leaves it checked. This
        // works only while the tabs share one parent.
        setCheckable(true);
        setAutoExclusive(true);
        setFixedHeight(kBarHeight);
        setMinimumWidth(kTabIcon + 8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        AccessibleTraits::of(this).setRole(QAccessible::PageTab);
        // Runs for the tab that loses the check as well as the one that gains it, so assistive
        // technology hears of both and both are repainted.
        connect(this, &QAbstractButton::toggled, this, [this](bool on) {
            AccessibleTraits::of(this).setSelected(on);
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room around the hover layer and the focus ring, and keeps the bottom
        // strip free for the indicator.
        const QRectF area = QRectF(rect()).adjusted(2, 4, -2, -4);
        const QColor color = isChecked() ? theme.colors.onSurface : withOpacity(theme.colors.onSurface, 0.6);
        paintStateLayer(painter, area, tokens::radiusSmall, theme.colors.onSurface, InteractionState::of(*this, focus_));
        const QRectF box(area.center() - QPointF(kTabIcon / 2.0, kTabIcon / 2.0), QSizeF(kTabIcon, kTabIcon));
        velmora::icon(icon_, kTabIcon, color).paint(&painter, box.toRect());
        if (isChecked()) {
            // Drawn on the tab's last 2 pixels, below the inset area, which ends 4 pixels above
            // the bottom.
            painter.fillRect(QRectF(area.left() + 4, height() - kIndicator, area.width() - 8, kIndicator), theme.colors.onSurface);
        }
        // Having the focus is not enough: the ring is drawn only while the keyboard helper says it
        // should be visible.
        if (hasFocus() && focus_.visible()) {
            paintFocusRing(painter, area, tokens::radiusSmall, theme.components.focusRing);
        }
    }

private:
    QString icon_;
    KeyboardFocus focus_{this};
};

// One toned form in the tone strip.
class ToneButton final : public VPressable {
public:
    ToneButton(QString emoji, QWidget* parent) : VPressable(parent), emoji_(std::move(emoji))
    {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        // The painting below uses emoji_, not this text; the text gives the button its content as
        // a button.
        setText(emoji_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The choice shows on white, with a grey indicator under the pointer and the keyboard.
        paintStateLayer(painter, area, tokens::radiusSmall, theme.colors.onSurfaceVariant, InteractionState::of(*this, focus_),
                        {.hover = 0.25, .pressed = 0.35, .focus = 0.3});
        // The grid's own emoji font, so a tone looks the same here as in a cell.
        painter.setFont(EmojiGrid::emojiFont());
        painter.setPen(theme.colors.onSurface);
        painter.drawText(area, Qt::AlignCenter, emoji_);
        if (hasFocus() && focus_.visible()) {
            paintFocusRing(painter, area, tokens::radiusSmall, theme.components.focusRing);
        }
    }

private:
    QString emoji_;
    KeyboardFocus focus_{this};
};

} // namespace

// Loads the catalogue and recents before any widget exists, because fill() reads both. The signals
// are connected once the widgets they use have been made.
ChatEmojiPicker::ChatEmojiPicker(EmojiTarget target, QWidget* parent)
    : QWidget(parent), target_(std::move(target)), catalog_(EmojiCatalog::shared()), recents_(EmojiRecents::load())
{
    setObjectName(QStringLiteral("emojiPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceSm));

    // Created without a parent; adding it to the column makes it a child of the picker.
    auto* searchBox = new VSurface({.fill = ThemeColor(&ColorScheme::surface),
                                    .border = ThemeColor(&ColorScheme::outlineVariant),
                                    .radius = tokens::radiusPill});
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceXs), int(tokens::spaceMd), int(tokens::spaceXs));
    searchRow->setSpacing(int(tokens::spaceSm));
    auto* magnifier = new VIcon(QStringLiteral("search"), 20, ThemeColor(&ColorScheme::onSurfaceVariant), searchBox);
    hideFromAccessibility(magnifier);
    searchRow->addWidget(magnifier);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("emojiSearch"));
    search_->setFrame(false);
    // A transparent base lets the fill of the rounded box show through the line edit.
    QPalette bare = search_->palette();
    bare.setColor(QPalette::Base, Qt::transparent);
    search_->setPalette(bare);
    search_->setFont(textTheme().bodySmall.font());
    search_->setFixedHeight(28);
    searchRow->addWidget(search_, 1);
    column->addWidget(searchBox);

    auto* gridArea = new QWidget(this);
    auto* stack = new QStackedLayout(gridArea);
    // StackAll shows its pages on top of each other, so it does not choose between them. fill()
    // shows either the grid or the message, each in the same area.
    stack->setStackingMode(QStackedLayout::StackAll);
    grid_ = new EmojiGrid(gridArea);
    empty_ = new VLabel(QString(), textTheme().titleLarge, ThemeColor(&ColorScheme::onSurfaceVariant), gridArea);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setObjectName(QStringLiteral("emojiEmpty"));
    stack->addWidget(grid_);
    stack->addWidget(empty_);
    column->addWidget(gridArea, 1);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    for (int i = 0; i < kEmojiCategories; ++i) {
        auto* tab = new EmojiTab(kTabIcons[size_t(i)], this);
        tab->setObjectName(QStringLiteral("emojiTab%1").arg(i));
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // The signal is clicked, so checking a tab from code does not come back through here.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { showCategory(EmojiCategory(i)); });
        bar->addWidget(tab);
        tabs_[size_t(i)] = tab;
    }
    backspace_ = new VIconButton(QStringLiteral("backspace"), 22, ThemeColor(&ComponentColors::primaryText), QString(), this);
    backspace_->setObjectName(QStringLiteral("emojiBackspace"));
    // Deletes in the target document, not in the search field, and hands the resulting position
    // back as the new cursor. The picker stays open, so it can be pressed repeatedly.
    connect(backspace_, &QAbstractButton::clicked, this, [this] {
        target_.placeCursor(deleteCharacterBefore(*target_.document, target_.cursor()));
    });
    bar->addWidget(backspace_);
    column->addLayout(bar);

    connect(search_, &QLineEdit::textChanged, this, [this] { fill(); });
    connect(grid_, &EmojiGrid::chosen, this, [this](int row) { choose(grid_->cells().cells()[size_t(row)].text); });
    connect(grid_, &EmojiGrid::tonesAsked, this, [this](int row) { showTones(row); });
    grid_->verticalScrollBar()->installEventFilter(this);
    // Ends with fill() because the cells carry emoji names in the current language and the empty
    // message is translated too.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ChatTexts& chat = texts.chat();
        search_->setPlaceholderText(chat.chatEmojiSearchHint());
        search_->setAccessibleName(chat.chatEmojiSearchHint());
        backspace_->setAccessibleName(chat.chatEmojiBackspace());
        backspace_->setToolTip(chat.chatEmojiBackspace());
        grid_->setAccessibleName(chat.chatEmojiPanel());
        setAccessibleName(chat.chatEmojiPanel());
        const QStringList names = chat.chatEmojiCategories();
        // Bounded by both counts, so a translation with fewer names leaves the remaining tabs
        // unnamed and does not read past the list.
        for (int i = 0; i < kEmojiCategories && i < names.size(); ++i) {
            tabs_[size_t(i)]->setAccessibleName(names[i]);
            tabs_[size_t(i)]->setToolTip(names[i]);
        }
        fill();
    });
    // Marks the first tab without running showCategory, which listens to clicks.
    tabs_[0]->setChecked(true);
    setFixedSize(kWidth, kHeight);
}

QSize ChatEmojiPicker::sizeHint() const
{
    return {kWidth, kHeight};
}

// Chooses between the two names an emoji carries; any language other than French gets the English
// one.
bool ChatEmojiPicker::french() const
{
    return l10n(this).chat().localeName() == QStringLiteral("fr");
}

// category_ must be set before the search is cleared: clearing emits textChanged at once, and the
// fill() it triggers reads the category. The early return avoids filling the grid a second time.
void ChatEmojiPicker::showCategory(EmojiCategory category)
{
    category_ = category;
    tabs_[size_t(category)]->setChecked(true);
    if (!search_->text().isEmpty()) {
        search_->clear(); // fills the grid
        return;
    }
    fill();
    grid_->scrollToTop();
}

void ChatEmojiPicker::fill()
{
    // The strip belongs to a row of the old cells, so it has to go before they are replaced.
    closeTones();
    const bool inFrench = french();
    // `shown` can differ from the catalogue's text when a recent is a toned form. Such a cell
    // keeps its own text and offers no tones; only the base form does.
    const auto cellOf = [&](int index, const QString& shown) {
        const Emoji& emoji = catalog_.all()[size_t(index)];
        return EmojiCell{.text = shown, .name = inFrench ? emoji.frenchName : emoji.englishName,
                         .hasTones = !emoji.tones.isEmpty() && shown == emoji.text};
    };
    std::vector<EmojiCell> cells;
    // A query searches the whole catalogue, whatever tab is checked. Trimming makes a text of
    // spaces count as no query, so the category stays on show.
    const QString query = search_->text().trimmed();
    if (!query.isEmpty()) {
        for (const int index : catalog_.search(query)) {
            cells.push_back(cellOf(index, catalog_.all()[size_t(index)].text));
        }
    } else if (category_ == EmojiCategory::recent) {
        for (const QString& recent : recents_) {
            const int index = catalog_.indexOf(recent);
            // A recent the catalogue does not know is still shown, with its own text as its name
            // and without tones.
            cells.push_back(index >= 0 ? cellOf(index, recent) : EmojiCell{.text = recent, .name = recent});
        }
    } else {
        for (const int index : catalog_.inCategory(category_)) {
            cells.push_back(cellOf(index, catalog_.all()[size_t(index)].text));
        }
    }
    const ChatTexts& texts = l10n(this).chat();
    empty_->setText(query.isEmpty() ? texts.chatEmojiNoRecents() : texts.chatEmojiNoResults());
    // Both visibilities are read from the local vector, so they must be set before it is moved
    // into the grid below.
    empty_->setVisible(cells.empty());
    grid_->setVisible(!cells.empty());
    grid_->cells().setCells(std::move(cells));
    // Makes the first cell current, so the keyboard has a starting point; with no rows there is no
    // index to set.
    if (grid_->cells().rowCount() > 0) {
        grid_->setCurrentIndex(grid_->cells().index(0));
    }
}

// Accepts one choice for the life of the picker. The flag is set before anything else, so a second
// click arriving while the overlay closes inserts nothing. The emoji is also the overlay's result,
// and outside an overlay the insertion and the recents still happen.
void ChatEmojiPicker::choose(const QString& emoji)
{
    if (chosen_) {
        return;
    }
    chosen_ = true;
    target_.placeCursor(insertEmoji(*target_.document, target_.cursor(), emoji));
    recents_ = EmojiRecents::add(emoji);
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close(emoji);
    }
}

// Opens the strip for one row, replacing any strip already open. An emoji that is missing from the
// catalogue or has no tones opens nothing.
void ChatEmojiPicker::showTones(int row)
{
    closeTones();
    const EmojiCell& cell = grid_->cells().cells()[size_t(row)];
    const int index = catalog_.indexOf(cell.text);
    if (index < 0 || catalog_.all()[size_t(index)].tones.isEmpty()) {
        return;
    }
    const Emoji& emoji = catalog_.all()[size_t(index)];
    tones_ = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLowest),
                           .border = ThemeColor(&ColorScheme::outlineVariant),
                           .radius = tokens::radiusMedium},
                          this);
    tones_->setObjectName(QStringLiteral("emojiTones"));
    tones_->setAccessibleName(l10n(this).chat().chatEmojiSkinTones(french() ? emoji.frenchName : emoji.englishName));
    AccessibleTraits::of(tones_).setRole(QAccessible::Grouping);
    auto* strip = new QHBoxLayout(tones_);
    strip->setContentsMargins(4, 4, 4, 4);
    strip->setSpacing(2);
    for (const QString& toned : emoji.tones) {
        auto* button = new ToneButton(toned, tones_);
        button->setObjectName(QStringLiteral("emojiTone"));
        button->setAccessibleName(toned);
        connect(button, &QAbstractButton::clicked, this, [this, toned] { choose(toned); });
        // Key presses go to the focused button, so the filter has to sit on each button for Escape
        // to reach eventFilter.
        button->installEventFilter(this);
        strip->addWidget(button);
    }
    // The strip needs its final size first, because the placing below uses its width and height.
    tones_->adjustSize();
    // The grid gives the cell's place within its viewport; this maps it into the picker, where the
    // strip lives.
    const QRect cellRect(grid_->viewport()->mapTo(this, grid_->cellRect(row).topLeft()), grid_->cellRect(row).size());
    // Centres the strip on the cell, then keeps it inside the picker. With a picker 350 wide and a
    // strip 200 wide, a cell centred at 30 gives -70, moved to 0, and one centred at 320 gives
    // 220, moved back to 150. The strip must not be wider than the picker, or the clamp's bounds
    // would cross.
    const int left = std::clamp(cellRect.center().x() - tones_->width() / 2, 0, width() - tones_->width());
    // Goes above the cell if it fits there, otherwise starts at the cell's bottom edge: a strip 44
    // high over a cell at 20 would begin at -24, so it goes below.
    const int top = cellRect.top() - tones_->height() >= 0 ? cellRect.top() - tones_->height() : cellRect.bottom();
    tones_->move(left, top);
    tones_->show();
    tones_->raise();
    // There is a button to find because an empty list of tones has returned above. Focusing it
    // moves the keyboard into the strip.
    tones_->findChild<ToneButton*>()->setFocus(Qt::OtherFocusReason);
}

// Does nothing without an open strip, so fill() can call it on each keystroke without taking the
// focus from the search field.
void ChatEmojiPicker::closeTones()
{
    if (tones_) {
        // Deletion is deferred because this can run inside an event of one of the strip's own
        // buttons, as with Escape. Hiding it makes it disappear at once.
        tones_->deleteLater();
        tones_->hide();
        tones_ = nullptr;
        // Returns the focus to the grid the strip was opened from, unless the grid is hidden
        // behind the empty message.
        if (grid_->isVisible()) {
            grid_->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Escape on the tone strip closes only the strip; a scroll of the grid closes it too.
bool ChatEmojiPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Applies to keys pressed on widgets inside the strip. Returning true consumes the Escape, so
    // it does not travel on to whatever else would act on it around the picker.
    if (tones_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && tones_->isAncestorOf(qobject_cast<QWidget*>(watched))) {
        closeTones();
        return true;
    }
    if (tones_ && watched == grid_->verticalScrollBar() && event->type() == QEvent::MouseButtonPress) {
        closeTones();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
