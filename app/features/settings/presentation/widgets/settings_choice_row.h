#pragma once

#include "features/settings/presentation/widgets/pressable_row.h"

namespace velmora {

// One choice of a settings sheet (a language, a theme mode). The current one is in the primary
// colour, semi-bold, with a check mark after it; the others are in medium weight without a mark.
class SettingsChoiceRow : public PressableRow {
    Q_OBJECT
public:
    SettingsChoiceRow(const QString& label, bool current, std::function<void()> onPressed, QWidget* parent = nullptr);

    bool isCurrent() const { return current_; }

private:
    bool current_;
};

} // namespace velmora
