#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace velmora {

// What a setup step reports to its host (the creation wizard, the settings tab's editor): a field's
// key ("type", "name", "description", "questions", "objectives") and its new value, a text or the
// step's whole list of texts, always given by value.
using ProjectFieldValue = std::variant<QString, QStringList>;
using ProjectFieldChanged = std::function<void(const QString& key, const ProjectFieldValue& value)>;

} // namespace velmora
