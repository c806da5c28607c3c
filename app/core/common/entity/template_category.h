/*
 * A plain id and name, which a template may carry.
 */
#pragma once

#include <QString>

namespace velmora {

struct TemplateCategory {
    qint64 id = 0;
    QString name;
};

} // namespace velmora
