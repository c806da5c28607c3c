#pragma once

#include "core/common/entity/country.h"

#include <QWidget>

#include <functional>

namespace velmora {

class VIconButton;
class VTapArea;

// A chosen country: its flag, its name and a remove button, on the primary colour at 12 %.
class SelectedCountryChip final : public QWidget {
    Q_OBJECT
public:
    SelectedCountryChip(const Country& country, const QString& removeName, std::function<void()> onRemove,
                        QWidget* parent = nullptr);

    const Country& country() const { return country_; }
    VIconButton* removeButton() const { return remove_; }

private:
    Country country_;
    VIconButton* remove_;
};

// A country that can be chosen: a round flag and the name in an outlined chip; a press chooses it.
VTapArea* countryChoiceChip(const Country& country, std::function<void()> onChoose, QWidget* parent = nullptr);

} // namespace velmora
