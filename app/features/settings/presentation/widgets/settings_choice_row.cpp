/*
 * Lays out one pressable choice as a wrapping label with an optional check mark, and tells
 * assistive tools whether it is chosen. The chosen state is fixed at construction: weight, colour,
 * mark and the accessible checked flag are set from it once, so a changed choice needs a new row.
 */
#include "features/settings/presentation/widgets/settings_choice_row.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>

namespace velmora {

namespace {

constexpr qreal kCheckSize = 20;
constexpr int kMinimumHeight = 48;

} // namespace

SettingsChoiceRow::SettingsChoiceRow(const QString& label, bool current, std::function<void()> onPressed,
                                     QWidget* parent)
    : PressableRow(tokens::radiusSmall, std::move(onPressed), parent), current_(current)
{
    auto* text = new VLabel(label, textTheme().bodyLarge.withWeight(current_ ? 600 : 500),
                            current_ ? ThemeColor(&ComponentColors::primaryText) : ThemeColor(&ColorScheme::onSurface), this);
    text->setWordWrap(true);
    setText(label);
    setAccessibleName(label);
    // One choice of several (a language, a theme): the current one reads as checked.
    AccessibleTraits::of(this).setRole(QAccessible::RadioButton);
    AccessibleTraits::of(this).setChecked(current_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceMd), qRound(tokens::spaceLg),
                            qRound(tokens::spaceMd));
    row->setSpacing(qRound(tokens::spaceMd));
    // Stretch 1 gives the text the spare width, which pushes the mark to the far edge and leaves
    // room for a long label before it wraps.
    row->addWidget(text, 1, Qt::AlignVCenter);
    if (current_) {
        auto* check = new VIcon(QStringLiteral("check"), kCheckSize, ThemeColor(&ColorScheme::primary), this);
        check->setObjectName(QStringLiteral("currentMark"));
        row->addWidget(check, 0, Qt::AlignVCenter);
    }
    passPointerThrough();
    // A floor, not a fixed height: wrapped labels can still make the row taller.
    setMinimumHeight(kMinimumHeight);
}

} // namespace velmora
