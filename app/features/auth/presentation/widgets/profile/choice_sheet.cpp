/*
 * Shows a titled list of choices, optionally filtered by a search field, and reports the key of
 * the row that is clicked. `showChoiceSheet` picks the narrow or wide form, builds a `ChoiceSheet`
 * and hands it to the modal presenter. The sheet asks its options for rows through `fill`, once
 * with an empty search while it is built and again whenever the search text changes. A click on a
 * `ChoiceRow` first runs `onChosen` and then closes the overlay around the sheet. Rows are thrown
 * away and rebuilt by `fill`, so pointers to them do not outlive a change of the search text.
 */
#include "features/auth/presentation/widgets/profile/choice_sheet.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/responsive/device_type.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/presentation/widgets/profile/search_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kRowRadius = tokens::radiusMedium;
constexpr int kRowPadding = 12;
constexpr int kCheck = 20;
constexpr int kEmptyIcon = 48;

// The grip at the top of a sheet along the bottom edge.
class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) { setFixedSize(40, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(appTheme(this).colors.onSurfaceVariant, 0.4));
        // The corner radius is half of the fixed height of 4, which gives the grip fully round
        // ends.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// Looks up the overlay that holds `content` and closes it. When there is none, as for a sheet
// placed directly in another widget, nothing happens.
void closeSheetOf(QWidget* content)
{
    if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
        overlay->close();
    }
}

} // namespace

// The title is kept as the button's text and drawn by `paintEvent`. The layout holds only the
// leading picture, so its geometry tells the painting where the title may start.
ChoiceRow::ChoiceRow(const ChoiceItem& item, QWidget* parent)
    : VPressable(parent), key_(item.key), marked_(item.marked)
{
    setText(item.title);
    setAccessibleName(item.title);
    // One choice of several: the marked one reads as checked.
    AccessibleTraits::of(this).setRole(QAccessible::RadioButton);
    AccessibleTraits::of(this).setChecked(marked_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRowPadding, 0, kRowPadding, 0);
    row->setSpacing(kRowPadding);
    if (item.leading) {
        QWidget* leading = item.leading();
        leading->setParent(this);
        // Mouse events pass through the picture, so a click on it counts as a click on the row.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    // The stretch takes the remaining width and so holds the picture at the left edge.
    row->addStretch(1);
}

QSize ChoiceRow::sizeHint() const
{
    return {240, kHeight};
}

void ChoiceRow::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const ColorScheme& c = theme.colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (marked_) {
        paintSurface(painter, QRectF(rect()),
                     {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.08), .radius = kRowRadius}, theme);
    }
    // Painted over the marked fill but before the title and check mark, so the state tint does not
    // cover them.
    paintStateLayer(painter, QRectF(rect()), kRowRadius, c.onSurface, InteractionState::of(*this, keyboardFocus_),
                    tokens::rowStates);

    // The title starts after the leading picture the layout placed.
    qreal left = kRowPadding;
    // `right()` of a `QRect` is its last pixel inside, hence the 1 added. A picture 24 wide placed
    // at x = 12 has a `right()` of 35, so the title starts at 35 + 1 + 12 = 48; without a picture
    // it starts at 12.
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        left = std::max<qreal>(left, child->geometry().right() + 1 + kRowPadding);
    }
    // A marked row gives up the check mark's width and one more padding. At a width of 240 the
    // title ends at 240 - 12 - 32 = 196 when marked and at 228 otherwise.
    const qreal right = width() - kRowPadding - (marked_ ? kCheck + kRowPadding : 0);
    const TextStyle style = textTheme().bodyLarge.withWeight(marked_ ? 600 : 400);
    painter.setFont(style.font());
    painter.setPen(marked_ ? c.primary : c.onSurface);
    // In a row too narrow for any title the difference turns negative; the width is then held at
    // 0.
    const QRectF area(left, 0, std::max<qreal>(0, right - left), height());
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(area.width())));
    if (marked_) {
        const QRect check(int(width() - kRowPadding - kCheck), (height() - kCheck) / 2, kCheck, kCheck);
        velmora::icon(QStringLiteral("check"), kCheck, c.primary).paint(&painter, check);
    }
    if (keyboardFocus_.visible()) {
        paintFocusRing(painter, QRectF(rect()), kRowRadius, theme.components.focusRing);
    }
}

void ChoiceRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ChoiceRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

// `options` is moved into `options_`, so the body must read `options_` and not the parameter.
// `items` is called before the constructor returns and must be set; `empty` must be set if a
// search can match nothing, and `onChosen` before a row can be clicked.
ChoiceSheet::ChoiceSheet(ChoiceSheetOptions options, bool narrow, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), narrow_(narrow), list_(new QWidget)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(tokens::spaceLg), qRound(narrow ? tokens::spaceSm : tokens::spaceXl),
                               qRound(tokens::spaceLg), qRound(tokens::spaceLg));
    column->setSpacing(0);
    if (narrow) {
        column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);
        column->addSpacing(qRound(tokens::spaceMd));
    }

    auto* header = new QHBoxLayout;
    header->setSpacing(qRound(tokens::spaceSm));
    auto* title = new VLabel(options_.title, textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface), this);
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("choiceSheetTitle"));
    header->addWidget(title, 1);
    VIconButton* close = nullptr;
    if (narrow) {
        close = new VIconButton(QStringLiteral("close"), 22, ThemeColor(&ColorScheme::onSurfaceVariant),
                                      options_.closeLabel, this, tokens::spaceXs);
        close->setObjectName(QStringLiteral("choiceSheetClose"));
        connect(close, &QAbstractButton::clicked, this, [this] { closeSheetOf(this); });
        header->addWidget(close);
    } else {
        // The dialog's own close button sits over the top-right corner.
        header->addSpacing(qRound(tokens::spaceXxl));
    }
    column->addLayout(header);
    column->addSpacing(qRound(tokens::spaceMd));

    if (options_.searchHint) {
        search_ = new SearchField(*options_.searchHint, options_.clearSearchLabel, this);
        column->addWidget(search_);
        column->addSpacing(qRound(tokens::spaceSm));
        connect(search_, &SearchField::textChanged, this, [this](const QString& text) { fill(text); });
        // The keyboard starts in the search, as in the dialog, whose close button is its frame's.
        if (close) {
            // Qt's default tab order follows creation, which would put the earlier-made close
            // button first. This places it after the editor. On wide windows `close` is null and
            // there is nothing to reorder.
            setTabOrder(search_->editor(), close);
        }
    }

    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The list follows the viewport's width, so long titles are elided to fit; the horizontal
    // scroll bar is off and could not reveal them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(list_);
    rowsLayout_->setContentsMargins(0, qRound(tokens::spaceXs), 0, 0);
    rowsLayout_->setSpacing(qRound(tokens::spaceXxs));
    // `list_` was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);
    // Needs `rowsLayout_` to exist, so it comes after the list is set up. A sheet without a search
    // field keeps the rows made by this call.
    fill(QString());
}

// The dialog form asks for at least `kDialogWidth`: a natural width of 300 becomes 480, while 600
// stays 600. The height is left as the layout gives it.
QSize ChoiceSheet::sizeHint() const
{
    const QSize natural = QWidget::sizeHint();
    return narrow_ ? natural : QSize(std::max(natural.width(), kDialogWidth), natural.height());
}

// Direct children come back in creation order, which is the order of the items in `fill`. The
// result is empty while the empty view is shown, as that view is not a `ChoiceRow`.
std::vector<ChoiceRow*> ChoiceSheet::rows() const
{
    const QList<ChoiceRow*> found = list_->findChildren<ChoiceRow*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

// Replaces the whole content of the list with the rows for `search`, or with the empty view when
// there are none.
void ChoiceSheet::fill(const QString& search)
{
    // `takeAt` passes ownership of the layout item, which does not own its widget, so both are
    // deleted. The closing stretch has no widget, and deleting null does nothing. The loop ends
    // when the layout returns null.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The loop has just deleted the old empty view, so the pointer is cleared before `emptyView()`
    // can return it.
    empty_ = nullptr;
    const std::vector<ChoiceItem> items = options_.items(search);
    for (const ChoiceItem& item : items) {
        auto* row = new ChoiceRow(item, list_);
        // The handler runs long after `items` has gone out of scope, so it captures its own copy
        // of the key.
        const QString key = item.key;
        connect(row, &QAbstractButton::clicked, this, [this, key] {
            options_.onChosen(key);
            closeSheetOf(this);
        });
        rowsLayout_->addWidget(row);
    }
    if (items.empty()) {
        const ChoiceEmpty what = options_.empty(search);
        empty_ = new QWidget(list_);
        auto* column = new QVBoxLayout(empty_);
        column->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceXxxl), qRound(tokens::spaceLg), 0);
        column->setSpacing(qRound(tokens::spaceSm));
        column->addWidget(new VIcon(what.icon, kEmptyIcon, ThemeColor(&ColorScheme::onSurfaceVariant), empty_),
                          0, Qt::AlignHCenter);
        auto* title = new VLabel(what.title, componentText().emptyTitle, ThemeColor(&ColorScheme::onSurface), empty_);
        title->setAlignment(Qt::AlignHCenter);
        title->setObjectName(QStringLiteral("choiceEmptyTitle"));
        column->addWidget(title);
        if (!what.subtitle.isEmpty()) {
            auto* subtitle = new VLabel(what.subtitle, textTheme().bodyMedium,
                                        ThemeColor(&ColorScheme::onSurfaceVariant), empty_);
            subtitle->setAlignment(Qt::AlignHCenter);
            subtitle->setWordWrap(true);
            subtitle->setObjectName(QStringLiteral("choiceEmptySubtitle"));
            column->addWidget(subtitle);
        }
        rowsLayout_->addWidget(empty_);
    }
    // Keeps a short list at the top instead of spreading it over the height. It is a layout item
    // too, and the next `fill` removes it with the rows.
    rowsLayout_->addStretch(1);
}

QCoro::Task<std::any> showChoiceSheet(ChoiceSheetOptions options, QWidget* context, qreal heightFactor)
{
    // The form is decided once, when the sheet opens; resizing the window later does not change
    // `narrow_`.
    const bool narrow = !isDesktopDevice(context);
    auto* sheet = new ChoiceSheet(std::move(options), narrow);
    return vShowModalBottomSheet(sheet, context, {.heightFactor = heightFactor, .isDismissible = true});
}

} // namespace velmora
