#pragma once

#include "features/settings/presentation/widgets/pressable_row.h"

namespace velmora {

class VLabel;

// One entry of the settings list: an icon, a semi-bold title over a small subtitle and a chevron.
// The danger look (sign-out) is red, without a chevron and more compact.
class SettingsTile : public PressableRow {
    Q_OBJECT
public:
    enum class Look { normal, danger };

    SettingsTile(const QString& icon, std::function<void()> onPressed, Look look = Look::normal,
                 QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    QString title() const;
    QString subtitle() const;

private:
    VLabel* title_;
    VLabel* subtitle_;
};

} // namespace velmora
