/*
 * Checks each field of the placeholder message from getSkeletonMessage, once with the default body
 * and once with a given one. Only the body may differ between the two rounds; the other
 * expectations are shared, so a field that depends on the overload shows up here.
 */
#include "core/utils/skeleton_message.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(SkeletonMessage, ADraftCommentWithNothingElse)
{
    for (const QString& body : {QStringLiteral("Welcome"), QStringLiteral("Loading your channels")}) {
        // "Welcome" goes through the call without an argument, which proves that it is the default
        // body.
        const Message message = body == u"Welcome" ? getSkeletonMessage() : getSkeletonMessage(body);
        EXPECT_EQ(message.id, -1);
        EXPECT_EQ(message.body, body);
        EXPECT_EQ(message.messageType, QStringLiteral("comment"));
        EXPECT_EQ(message.state, QStringLiteral("draft"));
        EXPECT_TRUE(message.needaction);
        EXPECT_EQ(message.resId, 0);
        EXPECT_EQ(message.createDate, QString());
        EXPECT_EQ(message.date, QString());
        EXPECT_EQ(message.writeDate, QString());
        EXPECT_FALSE(message.isDiscussion);
        EXPECT_FALSE(message.isNote);
        EXPECT_FALSE(message.purchasePoints);
        // These must be empty arrays: a JSON null does not compare equal to Json::array(), so a
        // list left unset fails here.
        for (const Json* list : {&message.attachmentIds, &message.linkPreviews, &message.notifications,
                                 &message.reactions, &message.recipients}) {
            EXPECT_EQ(*list, Json::array());
        }
        EXPECT_TRUE(message.attachments.empty());
        EXPECT_TRUE(message.sources.empty());
        EXPECT_TRUE(message.articles.empty());
        EXPECT_TRUE(message.followUpQuestions.isEmpty());
        EXPECT_FALSE(message.author.has_value());
        EXPECT_FALSE(message.agent.has_value());
        EXPECT_FALSE(message.researchPoints.has_value());
        EXPECT_FALSE(message.subject.has_value());
        EXPECT_FALSE(message.model.has_value());
        EXPECT_FALSE(message.jobUuid.has_value());
        EXPECT_EQ(message.parentMessage, nullptr);
        // The two times are the other way round from the lists: JSON null stands for "not set".
        EXPECT_TRUE(message.pinnedAt.is_null());
        EXPECT_TRUE(message.scheduledDatetime.is_null());
    }
}

} // namespace
} // namespace velmora::helpers
