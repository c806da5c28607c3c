/*
 * Checks pluralCategory against a table of languages and counts, with negative counts and the
 * smallest 64-bit value among them.
 */
#include "l10n/plural_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(PluralRules, EnglishAndFrenchFollowCldr)
{
    using enum PluralCategory;
    struct Case {
        const char16_t* language;
        qint64 count;
        PluralCategory expected;
    };
    // French counts 0 as One and gives whole millions Many, so 1'000'000 is Many but 1'000'001 is
    // Other. The smallest qint64 has no positive counterpart, so its sign cannot simply be
    // dropped.
    for (const Case& c : {
             Case{u"en", 0, Other}, Case{u"en", 1, One}, Case{u"en", 2, Other}, Case{u"en", -1, One},
             Case{u"en", 1'000'000, Other}, Case{u"fr", 0, One}, Case{u"fr", 1, One}, Case{u"fr", -1, One},
             Case{u"fr", 2, Other}, Case{u"fr", 1'000'000, Many}, Case{u"fr", 3'000'000, Many},
             Case{u"fr", 1'000'001, Other}, Case{u"de", 0, Other}, Case{u"de", 1, One},
             Case{u"fr", std::numeric_limits<qint64>::min(), Other},
         }) {
        EXPECT_EQ(pluralCategory(c.language, c.count), c.expected)
            << QString::fromUtf16(c.language).toStdString() << " " << c.count;
    }
}

} // namespace
} // namespace velmora
