#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"

#include "async.h"
#include "box_fixture.h"
#include "log_capture.h"
#include "state_recorder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velmora {
namespace {

const QStringList kFeatureBoxes{BoxNames::chat,    BoxNames::library, BoxNames::notification,
                                BoxNames::payment, BoxNames::project, BoxNames::service};

User someone(const QString& name)
{
    User user;
    user.id = 7;
    user.name = name;
    return user;
}

class AppUserCubitTest : public ::testing::Test {
protected:
    // Opens the box as start-up does (the feature boxes as the person's, the session's not) and leaves
    // some of the previous user's data in it.
    void fill(const QString& name)
    {
        const BoxContent content = kFeatureBoxes.contains(name) ? BoxContent::Personal : BoxContent::Shared;
        const auto box = test::await(store->openBox(name, content));
        ASSERT_TRUE(box);
        ASSERT_TRUE(test::await((*box)->set(QStringLiteral("records"), Json::array({"private", "data"}))));
    }

    void fillAll()
    {
        for (const QString& name : kFeatureBoxes + QStringList{BoxNames::auth}) {
            fill(name);
        }
    }

    Json held(const QString& name) { return test::held(*store->openedBox(name), QStringLiteral("records")); }

    QTemporaryDir folder;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(folder.path());
    AppUserCubit cubit{store};
    test::StateRecorder<AppUserState> recorded{cubit};
};

TEST_F(AppUserCubitTest, UpdateUserSignsInOnEveryUpdateAndNoneGoesBackToInitial)
{
    EXPECT_TRUE(cubit.stateAs<AppUserInitial>());
    cubit.updateUser(someone(QStringLiteral("Amara")));
    cubit.updateUser(someone(QStringLiteral("Amara")));
    cubit.updateUser(someone(QStringLiteral("Amara Diallo")));
    cubit.updateUser(std::nullopt);
    EXPECT_EQ(recorded.names(),
              (QStringList{"AppUserSignedIn", "AppUserSignedIn", "AppUserSignedIn", "AppUserInitial"}))
        << "an equal user is emitted again; no user is Initial, not SignedOut";
    EXPECT_EQ(recorded.at<AppUserSignedIn>(2)->user.name, "Amara Diallo");
}

TEST_F(AppUserCubitTest, ClearingEmptiesEveryOpenPersonalBoxButTheSessionsThenSignsOut)
{
    fillAll();
    cubit.updateUser(someone(QStringLiteral("Amara")));
    test::LogCapture log;
    test::await(cubit.clearBoxes());

    for (const QString& name : kFeatureBoxes) {
        EXPECT_EQ(held(name), test::kAbsent) << name.toStdString();
    }
    EXPECT_EQ(held(BoxNames::auth), Json::array({"private", "data"})) << "the session's box is never emptied here";
    EXPECT_EQ(recorded.names(), (QStringList{"AppUserSignedIn", "AppUserSignedOut"}));
    EXPECT_TRUE(log.contains(QStringLiteral("[AppUserCubit] All user data cleared")));
}

// Recovery moved a damaged chat box aside (with its journal) during the session: the copies hold the
// person's data too, and go with the clearing. Another box's copies are not the person's to lose.
TEST_F(AppUserCubitTest, ClearingDeletesTheCopiesRecoveryMovedAside)
{
    fillAll();
    const QDir folder(store->folder());
    const QStringList chatCopies{QStringLiteral("chatBox.box.damaged-20260101-101010-000"),
                                 QStringLiteral("chatBox.box.damaged-20260101-101010-000-wal"),
                                 QStringLiteral("chatBox.box.damaged-20260102-090000-000-2")};
    const QString authCopy = QStringLiteral("authBox.box.damaged-20260101-101010-000");
    for (const QString& name : chatCopies + QStringList{authCopy}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's chats");
    }
    test::await(cubit.clearBoxes());

    for (const QString& name : chatCopies) {
        EXPECT_FALSE(QFile::exists(folder.filePath(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(authCopy)));
    EXPECT_TRUE(QFile::exists(store->filePath(BoxNames::chat))) << "the box itself stays, empty";
}

TEST_F(AppUserCubitTest, ClearingForALanguageChangeKeepsTheUserAndSkipsBoxesThatAreNotOpen)
{
    fill(BoxNames::chat);
    cubit.updateUser(someone(QStringLiteral("Amara")));
    test::await(cubit.clearBoxes(false));

    EXPECT_EQ(held(BoxNames::chat), test::kAbsent);
    EXPECT_TRUE(cubit.stateAs<AppUserSignedIn>());
    EXPECT_EQ(recorded.names(), QStringList{"AppUserSignedIn"});
    EXPECT_FALSE(QFile::exists(store->filePath(BoxNames::library))) << "a box that is not open is not made";
}

// Another program holds the notification box: it cannot be cleared, so it is replaced by an empty
// one, and the boxes after it are cleared all the same.
TEST_F(AppUserCubitTest, ABoxThatCannotBeClearedIsRecreatedEmptyAndTheOthersAreStillCleared)
{
    fillAll();
    test::OtherConnection other(store->filePath(BoxNames::notification));
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    test::LogCapture log;
    test::await(cubit.clearBoxes());

    for (const QString& name : kFeatureBoxes) {
        EXPECT_EQ(held(name), test::kAbsent) << name.toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("[AppUserCubit] Cannot clear notificationBox (")));
    EXPECT_TRUE(log.contains(QStringLiteral("[AppUserCubit] All user data cleared")));
    EXPECT_EQ(recorded.names(), QStringList{"AppUserSignedOut"});
}

// The notification box can be neither cleared (another program holds it) nor deleted (its journal
// is now a folder): the failure is logged, the boxes after it are cleared and the user still
// signs out.
TEST_F(AppUserCubitTest, ABoxThatCannotBeEmptiedAtAllStopsNothing)
{
    fillAll();
    const QString journal = store->filePath(BoxNames::notification) + QStringLiteral("-wal");
    test::OtherConnection other(store->filePath(BoxNames::notification));
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(QDir().mkdir(journal));
    test::LogCapture log;
    test::await(cubit.clearBoxes());

    for (const QString& name : {BoxNames::chat, BoxNames::library, BoxNames::payment, BoxNames::project,
                                BoxNames::service}) {
        EXPECT_EQ(held(name), test::kAbsent) << name.toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("[AppUserCubit] Error clearing notificationBox: Cannot delete the box")))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[AppUserCubit] User data cleared except notificationBox")));
    EXPECT_EQ(recorded.names(), QStringList{"AppUserSignedOut"});
}

TEST_F(AppUserCubitTest, SaysWhetherAClearingIsUnderWayUntilTheLastOneEnds)
{
    fillAll();
    EXPECT_FALSE(cubit.isClearingBoxes());
    auto first = cubit.clearBoxes(false);
    auto second = cubit.clearBoxes(false);
    EXPECT_TRUE(cubit.isClearingBoxes());
    test::await(std::move(first));
    test::await(std::move(second));
    EXPECT_FALSE(cubit.isClearingBoxes());
}

// What the application does as it ends: a clearing started and left running is finished first.
TEST_F(AppUserCubitTest, FinishingTheClearingLeavesEveryBoxEmpty)
{
    fillAll();
    [[maybe_unused]] auto leftRunning = cubit.clearBoxes();
    cubit.finishClearing();

    EXPECT_FALSE(cubit.isClearingBoxes());
    for (const QString& name : kFeatureBoxes) {
        EXPECT_EQ(held(name), test::kAbsent) << name.toStdString();
    }
    EXPECT_EQ(recorded.names(), QStringList{"AppUserSignedOut"});
    cubit.finishClearing();
}

TEST_F(AppUserCubitTest, ClearingGoesOnWhenTheHolderGoesAway)
{
    fill(BoxNames::service);
    auto holder = std::make_unique<AppUserCubit>(store);
    auto clearing = holder->clearBoxes();
    holder.reset();
    test::await(std::move(clearing));
    EXPECT_EQ(held(BoxNames::service), test::kAbsent);
}

} // namespace
} // namespace velmora
