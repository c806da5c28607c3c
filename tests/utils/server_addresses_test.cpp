/*
 * Pins the exact addresses that getFileUrl and getAttachmentImageUrl build from a base, an id and
 * a key carried in the `unique` parameter. The expected strings are written out in full, so a
 * change of path or escaping fails here. A second test leaves the key out and asks that two calls
 * differ.
 */
#include "core/utils/server_addresses.h"

#include <QThread>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

const QString kBase = QStringLiteral("https://erp.velmora.example");

TEST(ServerAddresses, AvatarAndAttachmentPictures)
{
    EXPECT_EQ(getFileUrl(kBase, 7, QStringLiteral("1741185000")),
              QStringLiteral("https://erp.velmora.example/api/content/res.users/7/avatar_128?unique=1741185000"));
    // The space must become %20, while the colons may stand as they are in a query.
    EXPECT_EQ(getFileUrl(kBase, 7, QStringLiteral("2025-03-05 14:30:00")),
              QStringLiteral("https://erp.velmora.example/api/content/res.users/7/avatar_128?unique=2025-03-05%2014:30:00"));
    EXPECT_EQ(getAttachmentImageUrl(kBase, 42, QStringLiteral("9f86d081884c7d65")),
              QStringLiteral("https://erp.velmora.example/api/content/ir.attachment/42/datas?unique=9f86d081884c7d65"));
    // Left bare, "&" would start a new parameter and "#" a fragment, cutting the key down to "a".
    EXPECT_EQ(getAttachmentImageUrl(kBase, 42, QStringLiteral("a&b#c")),
              QStringLiteral("https://erp.velmora.example/api/content/ir.attachment/42/datas?unique=a%26b%23c"));
}

TEST(ServerAddresses, WithoutAKeyEveryCallGivesANewAddress)
{
    const QString prefix = QStringLiteral("https://erp.velmora.example/api/content/res.users/7/avatar_128?unique=");
    const QString first = getFileUrl(kBase, 7);
    // Gives a value drawn from a millisecond clock time to move on before the second call.
    QThread::msleep(2);
    const QString second = getFileUrl(kBase, 7);
    EXPECT_TRUE(first.startsWith(prefix)) << first.toStdString();
    EXPECT_TRUE(second.startsWith(prefix)) << second.toStdString();
    EXPECT_NE(first, second);
}

} // namespace
} // namespace velmora::helpers
