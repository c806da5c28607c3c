/*
 * Works out a plan's tier, display name, next plan and colours from the words in its slug. The
 * tier table drives all but the colours: getTierIndex finds the row, and the other tier functions
 * build on that index. The colour functions test the words themselves, highest first, so "promax"
 * is tier 1 by the table yet takes the colours of "max".
 */
#include "core/common/entity/package.h"

#include <array>

namespace velmora {

namespace {

struct Tier {
    QLatin1StringView slug;
    QLatin1StringView name;
};

// In order: a slug belongs to the first tier whose word it contains.
constexpr std::array kTiers{
    Tier{QLatin1StringView("free"), QLatin1StringView("Free")},
    Tier{QLatin1StringView("pro"), QLatin1StringView("Pro")},
    Tier{QLatin1StringView("max"), QLatin1StringView("Max")},
};

// Three rows make this 2; it follows the table when a row is added.
constexpr int kTopTier = int(kTiers.size()) - 1;

bool isEmpty(const std::optional<QString>& slug)
{
    return !slug || slug->isEmpty();
}

bool mentions(const QString& slug, QLatin1StringView word)
{
    // Only the slug is lowered, so the word must already be lower case. "My-Pro-Plan" becomes
    // "my-pro-plan" and contains "pro".
    return slug.toLower().contains(word);
}

} // namespace

int Package::getTierIndex(const QString& slug)
{
    for (int i = 0; i < int(kTiers.size()); ++i) {
        if (mentions(slug, kTiers[i].slug)) {
            return i;
        }
    }
    return -1;
}

std::optional<QString> Package::getNextTierSlug(const std::optional<QString>& slug)
{
    if (isEmpty(slug)) {
        return QString(kTiers.front().slug);
    }
    const int tier = getTierIndex(*slug);
    if (tier < 0) {
        return QString(kTiers.front().slug);
    }
    if (tier == kTopTier) {
        return std::nullopt;
    }
    // The top tier has returned above, so tier + 1 stays inside the table: tier 0 gives "pro".
    return QString(kTiers[tier + 1].slug);
}

QString Package::getPackageName(const QString& slug)
{
    const int tier = getTierIndex(slug);
    if (tier >= 0) {
        return kTiers[tier].name;
    }
    if (slug.isEmpty()) {
        return QString();
    }
    // first(1) and sliced(1) need at least one character, hence the empty check before.
    return slug.first(1).toUpper() + slug.sliced(1);
}

std::optional<QString> Package::getNextTier(const std::optional<QString>& slug)
{
    const std::optional<QString> next = getNextTierSlug(slug);
    if (!next) {
        return std::nullopt;
    }
    return getPackageName(*next);
}

bool Package::canUpgrade(const std::optional<QString>& slug)
{
    // An unknown slug has index -1, which is not the top, so it can upgrade.
    return isEmpty(slug) || getTierIndex(*slug) != kTopTier;
}

QColor Package::getColorFromSlug(const std::optional<QString>& slug, const ThemeColors& colors)
{
    if (isEmpty(slug)) {
        return colors.primary;
    }
    // "max" is tested first: a slug naming both takes the top plan's colour.
    if (mentions(*slug, QLatin1StringView("max"))) {
        return colors.accent();
    }
    if (mentions(*slug, QLatin1StringView("pro"))) {
        return QColor::fromRgba(0xFF20B8CD);
    }
    return colors.primary;
}

QColor Package::getTextColorFromSlug(const QString& slug, const ThemeColors& colors)
{
    if (mentions(slug, QLatin1StringView("max"))) {
        return QColor(Qt::black);
    }
    if (mentions(slug, QLatin1StringView("pro"))) {
        return QColor(Qt::white);
    }
    return colors.onPrimary;
}

} // namespace velmora
