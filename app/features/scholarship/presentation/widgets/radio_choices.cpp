/*
 * Shows a set of values as radio rows and keeps one of them, or none, selected. A press goes
 * through choose(), which marks the row and then reports its value; setSelected() marks without
 * reporting, so an owner can set the state without hearing its own change back. Labels are
 * separate from values and arrive later through setLabels().
 */
#include "features/scholarship/presentation/widgets/radio_choices.h"

#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kMarkSize = 22;
constexpr int kRowPadding = 6;

QString markOf(bool selected)
{
    return selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked");
}

} // namespace

RadioChoices::RadioChoices(std::vector<QString> values, std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent), onChosen_(std::move(onChosen))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QString& value : values) {
        // The lambda takes its own copy of the value. It has to be made before the value is moved
        // into rows_ at the end of the loop body.
        auto* area = new VTapArea([this, value] { choose(value); },
                                  {.radius = tokens::radiusSmall, .states = tokens::rowStates}, this);
        area->setCheckable(true);
        auto* line = new QHBoxLayout(area);
        // The mark's circle lines up with the texts above it.
        line->setContentsMargins(0, kRowPadding, qRound(tokens::spaceSm), kRowPadding);
        line->setSpacing(qRound(tokens::spaceMd));
        auto* mark = new VIcon(markOf(false), kMarkSize, ThemeColor(&ColorScheme::onSurfaceVariant), area);
        auto* label = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface), area);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        line->addWidget(mark, 0, Qt::AlignVCenter);
        line->addWidget(label, 1);
        column->addWidget(area);
        rows_.push_back({std::move(value), area, mark, label});
    }
    // Nothing is selected until the owner or a press says so.
    setSelected(std::nullopt);
}

void RadioChoices::setLabels(const QStringList& labels)
{
    // Stops at the shorter of the two lists: surplus labels are ignored, and rows without a new
    // label keep the old one.
    for (qsizetype i = 0; i < labels.size() && i < qsizetype(rows_.size()); ++i) {
        rows_[i].label->setText(labels[i]);
        rows_[i].area->setAccessibleName(labels[i]);
    }
}

void RadioChoices::setSelected(const std::optional<QString>& value)
{
    selected_ = value;
    for (const Row& row : rows_) {
        // An empty optional equals no row's value, so passing none clears every mark. The same
        // goes for a value that has no row.
        const bool on = value == row.value;
        // A click toggles a checkable button; the mark is what was chosen, never the toggle.
        row.area->setChecked(on);
        row.mark->setName(markOf(on));
        row.mark->setColor(on ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurfaceVariant));
    }
}

VTapArea* RadioChoices::rowLabelled(const QString& label) const
{
    for (const Row& row : rows_) {
        // Compares the text shown at the moment, so the match depends on the current language; the
        // first of equal labels wins.
        if (row.label->text() == label) {
            return row.area;
        }
    }
    return nullptr;
}

void RadioChoices::choose(const QString& value)
{
    // Selected before it is reported, so an owner that calls setSelected() from the callback has
    // the last word.
    setSelected(value);
    if (onChosen_) {
        onChosen_(value);
    }
}

} // namespace velmora
