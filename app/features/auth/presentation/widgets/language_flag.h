#pragma once

#include <QString>

class QWidget;

namespace velmora {

// The round flag of a country code ("GB", "FR"), `size` across.
QWidget* makeLanguageFlag(const QString& countryCode, int size, QWidget* parent);

} // namespace velmora
