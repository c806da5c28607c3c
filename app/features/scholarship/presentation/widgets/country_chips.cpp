/*
 * Builds the two kinds of country chip, one for a chosen country and one for a country still to
 * choose. Neither keeps any selection: a press only runs the callback it was given, and adding or
 * removing chips is left to the owner. Both draw the flag and the name the same way, through
 * nameLabel() and a flag of one size.
 */
#include "features/scholarship/presentation/widgets/country_chips.h"

#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>

namespace velmora {

namespace {

constexpr qreal kFlagSide = 18;
constexpr qreal kNameSize = 12;
constexpr qreal kRemoveSize = 16;
constexpr qreal kSelectedOpacity = 0.12;

// The country's name as it is, never read as markup.
VLabel* nameLabel(const Country& country, QWidget* parent)
{
    // The label is made with the name and set to plain text before it is handed out, so a name
    // containing tags would show them as typed.
    auto* name = new VLabel(country.name, TextStyle{.size = kNameSize, .weight = 400}, ThemeColor(&ColorScheme::onSurface),
                            parent);
    name->setTextFormat(Qt::PlainText);
    return name;
}

} // namespace

SelectedCountryChip::SelectedCountryChip(const Country& country, const QString& removeName, std::function<void()> onRemove,
                                         QWidget* parent)
    : QWidget(parent), country_(country)
{
    // The tinted surface is a child that fills the chip, so the row of flag, name and button is
    // laid out on it and not on the chip itself.
    auto* surface = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(kSelectedOpacity),
                                  .radius = tokens::radiusSmall},
                                 this);
    auto* row = new QHBoxLayout(surface);
    row->setContentsMargins(qRound(tokens::spaceSm), qRound(tokens::spaceXxs), qRound(tokens::spaceXxs),
                            qRound(tokens::spaceXxs));
    row->setSpacing(qRound(tokens::spaceSm) - 2);
    row->addWidget(new VCountryFlag(country.code, {kFlagSide, kFlagSide}, 3, surface));
    row->addWidget(nameLabel(country, surface));
    remove_ = new VIconButton(QStringLiteral("close"), kRemoveSize, ThemeColor(&ColorScheme::onSurfaceVariant), removeName,
                              surface, tokens::spaceXs);
    // The callback must hold something callable, as it is called without a check. The chip stays
    // in place after the click until its owner takes it away.
    connect(remove_, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
    row->addWidget(remove_);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    setAccessibleName(country.name);
}

VTapArea* countryChoiceChip(const Country& country, std::function<void()> onChoose, QWidget* parent)
{
    // The returned chip does not carry its country, so onChoose has to know which one it stands
    // for.
    auto* chip = new VTapArea(std::move(onChoose),
                              {.radius = tokens::radiusSmall, .border = ThemeColor(&ColorScheme::outlineVariant)}, parent);
    chip->setAccessibleName(country.name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(qRound(tokens::spaceSm), qRound(tokens::spaceSm) - 2, qRound(tokens::spaceMd),
                            qRound(tokens::spaceSm) - 2);
    row->setSpacing(qRound(tokens::spaceSm));
    // A radius of half the side, 9 for a side of 18, turns the square flag into a circle; the
    // selected chip uses 3 and gets only softened corners.
    row->addWidget(new VCountryFlag(country.code, {kFlagSide, kFlagSide}, kFlagSide / 2, chip));
    row->addWidget(nameLabel(country, chip));
    return chip;
}

} // namespace velmora
