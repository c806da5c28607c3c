#pragma once

#include "core/common/entity/package_feature.h"
#include "core/common/entity/theme_colors.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// A research-points plan. Its tier (free, pro, max) follows from the words its slug contains, in
// any letter case.
struct Package {
    qint64 id = 0;
    QString name;
    QString slug;
    qint64 rank = 0;
    std::optional<QString> description;
    double researchPoints = 0.0;
    double actualPrice = 0.0;
    double offeredPrice = 0.0;
    double discountPercent = 0.0;
    std::optional<std::vector<PackageFeature>> features;

    // 0, 1 or 2 for the first of "free", "pro", "max" the slug contains; -1 for none.
    static int getTierIndex(const QString& slug);
    // The slug of the plan above; "free" for no slug or no tier, none above "max".
    static std::optional<QString> getNextTierSlug(const std::optional<QString>& slug);
    // "Free", "Pro" or "Max"; otherwise the slug with its first letter in capitals.
    static QString getPackageName(const QString& slug);
    // The display name of the plan above, or none at the top.
    static std::optional<QString> getNextTier(const std::optional<QString>& slug);
    // False only for the top plan.
    static bool canUpgrade(const std::optional<QString>& slug);
    static QColor getColorFromSlug(const std::optional<QString>& slug, const ThemeColors& colors);
    static QColor getTextColorFromSlug(const QString& slug, const ThemeColors& colors);

    QColor getColor(const ThemeColors& colors) const { return getColorFromSlug(slug, colors); }

    friend bool operator==(const Package&, const Package&) = default;
};

} // namespace velmora
