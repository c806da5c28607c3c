#pragma once

#include "core/common/entity/keyword.h"
#include "core/common/entity/reference.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// A research paper found by the assistant or attached to a project.
struct Article {
    std::optional<qint64> id;
    QString title;
    std::optional<QString> abstract;
    std::optional<QString> authors;
    std::optional<QString> publishedDate;
    std::optional<QString> journal;
    std::optional<QString> url;
    std::optional<QString> fullTextUrl;
    std::optional<std::vector<Reference>> references;
    std::optional<std::vector<Keyword>> keywords;
    double pointsRequired = 0.0;
    QString state;
    QString qualityTier;
    QStringList imageUrls;

    // The image addresses ending in ".jpg", ".jpeg" or ".png" (any case), in order.
    QStringList getValidImageUrls() const;

    // The placeholder paper of loading views.
    static Article skeleton();

    friend bool operator==(const Article&, const Article&) = default;
};

} // namespace velmora
