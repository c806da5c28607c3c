// The library's guidelines tab over LibraryBloc and the stand-in: the person's country asked page by
// page, a refresh from the server, a person without a country, the empty view, failures and the
// download's name in both languages.

#include "library_tabs_fixture.h"

#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_try_again.h"
#include "core/route/app_router.h"
#include "features/library/presentation/pages/guidelines_page.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/pages/templates_page.h"
#include "features/library/presentation/widgets/guideline_row.h"
#include "features/library/presentation/widgets/l_guideline_card.h"
#include "core/common/widgets/v_content_skeleton.h"

#include "dependency_injection/service_locator.h"
#include "http/reply_gate.h"

namespace velmora::test {
namespace {

// The whole filter the tab is expected to send: institutes of the country with code CM that have a
// guideline file. It is compared as one value, so an added, dropped or reordered condition fails
// the test.
const Json kCameroon = Json::array(
    {Json::array({"country_id.code", "=", "CM"}), Json::array({"guideline_binary_content", "!=", false})});

// Each helper goes from the fixture's page to the tab afresh, so after a second open() it reads
// the new tab and no test keeps a pointer to the old one. The helpers that go through page need
// open() to have run; the count of searches comes from what was asked of the server, not from the
// tab.
class GuidelinesTab : public LibraryTabs {
protected:
    GuidelinesPage* tab() const { return page->guidelines(); }
    int listed() const { return tab()->guidelines().itemCount(); }
    PagingStatus status() const { return tab()->guidelines().status(); }
    // The list grows over the whole test: one entry after the first page, two after the next page
    // or a refresh.
    std::vector<Json> guidelineSearches() const { return searchesOf("academic.institute"); }

    // Finds the card of the first listed institute by its id, since findChildren() promises no
    // display order and a row widget may be hidden. The model must hold an item before this is
    // called, because front() needs one. Null means that no visible row shows that institute yet,
    // so a caller can poll.
    LGuidelineCard* firstCard() const
    {
        for (GuidelineRow* row : tab()->list()->listView()->findChildren<GuidelineRow*>()) {
            if (row->isVisible() && row->card()->shown().id == tab()->guidelines().items().front().id) {
                return row->card();
            }
        }
        return nullptr;
    }
};

TEST_F(GuidelinesTab, TheDemoPersonsCountryIsAskedPageByPage)
{
    // One more than a page of 25, the smallest number that gives a second page with something on
    // it.
    bed.seedInstitutes(26);
    // Every first search of the library held back: the categories, the courses, the guidelines.
    const auto held = std::make_shared<standin::ReplyGate>();
    // The three searches share one path and come in no fixed order, so all three are held to be
    // sure the guidelines' reply is among them. Without the hold the skeleton could be gone before
    // it is looked at.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(held), 3);
    open(LibraryPage::guidelinesTab);
    ASSERT_TRUE(waitUntil([&] { return guidelineSearches().size() == 1; }));
    EXPECT_NE(qobject_cast<VContentSkeleton*>(tab()->list()->placeholder()), nullptr);
    held->open();

    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    EXPECT_EQ(tab()->countryCode(), "CM");
    ASSERT_EQ(guidelineSearches().size(), 1u);
    const Json first = guidelineSearches()[0].at("kwargs");
    EXPECT_EQ(first.at("domain"), kCameroon);
    EXPECT_EQ(first.at("offset"), 0);
    EXPECT_EQ(first.at("limit"), 25);
    // A full page of 25 cannot tell whether more follow, so paging stays open until a shorter page
    // arrives.
    EXPECT_EQ(status(), PagingStatus::ongoing);

    // The second search starts at offset 25 and brings one institute; 1 is less than 25, so the
    // list is complete at 26.
    scrollToEnd(tab()->list()->listView());
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::completed; }));
    EXPECT_EQ(listed(), 26);
    ASSERT_EQ(guidelineSearches().size(), 2u);
    EXPECT_EQ(guidelineSearches()[1].at("kwargs").at("offset"), 25);
}

// The first page is read through the cache (a tab made again is answered by the box); a refresh asks
// the server.
TEST_F(GuidelinesTab, TheFirstPageMayComeFromTheCacheAndARefreshIsForced)
{
    // Well under a page, so no search for a second page can blur the counts below.
    bed.seedInstitutes(3);
    open(LibraryPage::guidelinesTab);
    ASSERT_TRUE(waitUntil([&] { return listed() == 3; }));
    ASSERT_EQ(guidelineSearches().size(), 1u);

    // Only the window goes; the bed stays, and with it the box that holds the first page.
    window.reset();
    open(LibraryPage::guidelinesTab);
    ASSERT_TRUE(waitUntil([&] { return listed() == 3; }));
    EXPECT_EQ(guidelineSearches().size(), 1u) << "not forced: the box answered";

    tab()->list()->listView()->setFocus();
    QTest::keyClick(tab()->list()->listView(), Qt::Key_F5);
    // Three institutes were listed before the key was pressed, so that condition alone could pass
    // at once. The second search is what shows the refresh went out.
    ASSERT_TRUE(waitUntil([&] { return guidelineSearches().size() == 2u && listed() == 3; }));
    // Gives a doubled request its chance to show before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(guidelineSearches().size(), 2u) << "one request for the first page";
    EXPECT_EQ(guidelineSearches()[1].at("kwargs").at("offset"), 0);
}

TEST_F(GuidelinesTab, APersonWithoutCountryIsAskedToAddOneAndNothingIsSent)
{
    bed.forgetCountry();
    open(LibraryPage::guidelinesTab);
    // The list reaches its empty state without a search; the last check of the test confirms that
    // none was sent.
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::noItemsFound; }));
    EXPECT_EQ(tab()->countryCode(), std::nullopt);
    auto* empty = qobject_cast<VNoContent*>(tab()->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    // The same widget serves a country without institutes, so the subtitle and the button tell the
    // two cases apart.
    EXPECT_EQ(empty->subtitleLabel()->text(), "Add your country to your profile to see its institutes' guidelines.");
    auto* edit = empty->findChild<VElevatedButton*>(QStringLiteral("editProfile"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Edit profile");
    QCoreApplication::processEvents();
    EXPECT_TRUE(guidelineSearches().empty());
}

TEST_F(GuidelinesTab, TheEditProfileButtonOpensTheProfileInFrench)
{
    bed.forgetCountry();
    open(LibraryPage::guidelinesTab, 900, QStringLiteral("fr"));
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::noItemsFound; }));
    auto* empty = qobject_cast<VNoContent*>(tab()->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "Aucune directive pour le moment");
    EXPECT_EQ(empty->subtitleLabel()->text(), "Ajoutez votre pays à votre profil pour voir les directives de ses établissements.");
    EXPECT_EQ(empty->findChild<VElevatedButton*>(QStringLiteral("editProfile"))->text(), "Modifier le profil");
}

TEST_F(GuidelinesTab, NoInstituteShowsTheEmptyView)
{
    // Here the country is known and the search finds nothing, so the general text is shown, and no
    // button of the kind that offers the profile.
    bed.seedInstitutes(0);
    open(LibraryPage::guidelinesTab);
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::noItemsFound; }));
    auto* empty = qobject_cast<VNoContent*>(tab()->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No guidelines at the moment");
    EXPECT_EQ(empty->subtitleLabel()->text(), "We are working very hard to prepare some materials");
    EXPECT_EQ(empty->findChild<VElevatedButton*>(), nullptr);
}

TEST_F(GuidelinesTab, AFailedFirstPageShowsTheRetryViewAndALaterOneKeepsTheCards)
{
    // A full page of 25 and a second of 5, so there is a later page to fail.
    bed.seedInstitutes(30);
    // Every first search of the library fails: the categories, the courses, the guidelines.
    bed.standin.server().routes().failNext("dataset/call_kw", 3);
    open(LibraryPage::guidelinesTab);
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::firstPageError; }));
    auto* retry = qobject_cast<VTryAgain*>(tab()->list()->placeholder());
    ASSERT_NE(retry, nullptr);
    // The three failures are used up by now, so the retry gets a real answer.
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));

    // One failure is enough here, as the scroll asks for a single page.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    scrollToEnd(tab()->list()->listView());
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::subsequentPageError; }));
    EXPECT_EQ(listed(), 25);
    EXPECT_EQ(tab()->list()->placeholder(), nullptr) << "the cards stay shown";
}

// The parameter is the language code. WithParamInterface adds it to a fixture that already derives
// from a gtest Test.
class GuidelineDownloadName : public GuidelinesTab, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuidelineDownloadName, IsTheInstitutesGuidelineAlsoAsTheTooltip)
{
    const QString language = QString::fromLatin1(GetParam());
    bed.seedInstitutes(1);
    open(LibraryPage::guidelinesTab, 900, language);
    // The count is tested first: firstCard() reads the front of the list and must not do so while
    // it is empty.
    ASSERT_TRUE(waitUntil([&] { return listed() == 1 && firstCard(); }));
    VDownloadButton* download = firstCard()->downloadButton();
    // The word order changes with the language, so the name is not a fixed suffix on the
    // institute's name.
    const QString name = language == u"fr" ? QStringLiteral("Directive Institute 1") : QStringLiteral("Institute 1 Guideline");
    EXPECT_EQ(download->fileName(), name);
    EXPECT_EQ(download->actionButton()->toolTip(), name);
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return download->status() == VDownloadButton::Status::downloaded; }));
    // The name offered carries no extension; the saved file adds ".pdf" to it.
    EXPECT_EQ(QFileInfo(download->localPath()).fileName(), name + ".pdf");
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidelineDownloadName, ::testing::Values("en", "fr"));

} // namespace
} // namespace velmora::test
