#pragma once

#include "core/common/entity/template_category.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// A document template of the learning library.
struct Template {
    qint64 id = 0;
    QString name;
    qint64 totalDownload = 0;
    std::optional<TemplateCategory> category;
    std::optional<QByteArray> image1920; // preview
    QString documentType;                // pdf, word, powerpoint, as the server names it
    std::optional<std::vector<qint64>> favoritePartnerIds;

    // The placeholder template of loading views.
    static Template skeleton()
    {
        return Template{.id = 1,
                        .name = QStringLiteral("Twuine + Burlap"),
                        .totalDownload = 10,
                        .favoritePartnerIds = std::vector<qint64>{}};
    }
};

} // namespace velmora
