/*
 * Lays out a titled grid of option tiles and reports the one tapped. Each tile is built by a
 * helper that fixes its look from whether its value equals the current one; the picker then places
 * it in the grid and remembers it. A tap passes the value to the callback first and then closes
 * the overlay around the picker, if there is one.
 */
#include "features/chat/presentation/widgets/chat_option_picker.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/presentation/widgets/chat_choice_tile.h"
#include "features/chat/presentation/widgets/chat_option_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kHeaderGap = 18;
constexpr int kSpacing = 12;
constexpr int kIconBox = 32;
constexpr int kPreferredWidth = 500;

// Builds one tile without a parent; the caller must give it one. The highlight is decided here and
// isn't changed later by this code, so showing another current option takes a new picker.
ChatChoiceTile* optionTile(const ChatOptionText& option, bool selected, std::function<void()> onTap)
{
    auto* tile = new ChatChoiceTile(ChatChoiceTile::Selected::tinted, std::move(onTap));
    tile->setObjectName(QStringLiteral("option_") + option.value);
    tile->setAccessibleName(option.label);
    // The visible description is clamped to two lines; assistive tools get the full text here.
    tile->setAccessibleDescription(option.description);
    tile->setCheckable(true);
    tile->setChecked(selected);
    tile->setSelected(selected);
    tile->setAspectRatio(ChatOptionPicker::kTileRatio);
    // This accent colours the option's icon; the label picks its own pair of colours below.
    const ThemeColor accent = selected ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurfaceVariant);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceSm), qRound(tokens::spaceSm), qRound(tokens::spaceSm));
    row->setSpacing(qRound(tokens::spaceSm));
    // The selected tile's icon box has twice the tint of the others, 0.16 against 0.08 of the
    // primary colour.
    auto* iconBox = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(selected ? 0.16 : 0.08),
                                  .radius = tokens::radiusSmall});
    iconBox->setFixedSize(kIconBox, kIconBox);
    auto* iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(new VIcon(chatOptionIcon(option.value), 18, accent), 0, Qt::AlignCenter);
    row->addWidget(iconBox, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXxs));
    auto* label = new VClampedText(option.label, textTheme().titleSmall.withWeight(600).font(),
                                   selected ? ThemeColor(&ComponentColors::primaryText) : ThemeColor(&ColorScheme::onSurface), 1);
    auto* description = new VClampedText(option.description, textTheme().bodySmall.font(),
                                         ThemeColor(&ColorScheme::onSurfaceVariant), 2);
    // Cut to the tile's width, never widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(label);
    texts->addWidget(description);
    // The stretch takes the height left over, so label and description stay together at the top,
    // level with the icon.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    if (selected) {
        row->addWidget(new VIcon(QStringLiteral("check_circle"), 18, ThemeColor(&ColorScheme::primary), nullptr,
                                 IconStyle::filled),
                       0, Qt::AlignTop);
    }
    return tile;
}

} // namespace

// Options keep their order, so tiles_[i] belongs to options[i]. A current value that matches no
// option leaves every tile plain. columns must be above zero, since the placement divides by it.
ChatOptionPicker::ChatOptionPicker(const std::vector<ChatOptionText>& options, const QString& current,
                                   const QString& title, const QString& subtitle, int columns,
                                   std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent), columns_(columns)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(tokens::spaceXl), qRound(tokens::spaceXl), qRound(tokens::spaceXl),
                               qRound(tokens::spaceXl));
    column->setSpacing(0);
    auto* heading = new VLabel(title, textTheme().titleMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* sub = new VLabel(subtitle, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    sub->setAlignment(Qt::AlignHCenter);
    sub->setWordWrap(true);
    column->addWidget(sub);
    column->addSpacing(kHeaderGap);
    auto* grid = new QGridLayout;
    grid->setSpacing(kSpacing);
    for (int index = 0; index < int(options.size()); ++index) {
        // The tap handler keeps its own copy of the value, because the options vector is the
        // caller's and may not live as long as the picker.
        const QString value = options[index].value;
        auto* tile = optionTile(options[index], value == current, [this, onChosen, value] {
            if (onChosen) {
                onChosen(value);
            }
            // The overlay is looked up at the tap, not in the constructor, where the picker may
            // not be inside one yet. This runs after onChosen and uses the picker, so the callback
            // must not delete it.
            if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
                overlay->close();
            }
        });
        // The grid joins the column only after the loop, so the tile gets its parent by hand; from
        // then on the picker owns it and tiles_ merely points to it.
        tile->setParent(this);
        // Fills row by row: with 3 columns, index 4 lands in row 1, column 1, both counted from
        // zero.
        grid->addWidget(tile, index / columns, index % columns);
        tiles_.push_back(tile);
    }
    // Equal stretch shares the width evenly among the columns, whatever their texts.
    for (int c = 0; c < columns; ++c) {
        grid->setColumnStretch(c, 1);
    }
    column->addLayout(grid);
}

// At least kPreferredWidth wide: a layout hint of 420 becomes 500, and a wider one is kept.
QSize ChatOptionPicker::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    return {qMax(hint.width(), kPreferredWidth), hint.height()};
}

} // namespace velmora
