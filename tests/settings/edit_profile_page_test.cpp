#include "features/settings/presentation/pages/edit_profile_page.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/toast.h"
#include "core/common/widgets/v_country_picker.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_phone_field.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/route/route_arguments.h"
#include "features/settings/presentation/widgets/academic_profile_link.h"
#include "core/network/connection_checker_impl.h"
#include "core/services/images/image_loader.h"
#include "dependency_injection/service_locator.h"
#include "features/settings/presentation/widgets/profile_avatar.h"
#include "http/reply_gate.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "fakes/recording_toast_presenter.h"
#include "fakes/scripted_file_picker.h"
#include "running_app.h"
#include "settings_testbed.h"
#include "themed_window.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::await;

// A PNG of noise, which no encoder can make small: `side` pixels square.
QString writeNoisePng(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run, so its compressed size does not vary
    // either.
    QRandomGenerator random(42);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // The low 24 bits are random colour; the top byte is set to 0xFF, which Format_RGB32
            // expects. At 1400 pixels a side that is about 5.9 million bytes of noise, far above
            // the limit of one mebibyte.
            line[x] = random.generate() | 0xFF000000u;
        }
    }
    image.save(path, "PNG");
    return path;
}

class EditProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        bed.signIn();
        // Tests read the toasts from this recorder. The locator is global, so the registration
        // lasts until TearDown resets it.
        sl().registerSingleton<ToastPresenter>(toasts);
        images = std::make_shared<ImageLoader>(
            ImageLoader::Dependencies{.research = bed.service, .cacheFolder = files.filePath("images")});
    }
    void TearDown() override
    {
        // The window goes first and takes the page with it, so the page is gone before the
        // services it may use are removed from the locator.
        window.reset();
        sl().reset();
    }

    EditProfilePage* openPage(const QString& language = QStringLiteral("en"), Brightness brightness = Brightness::light,
                              QSize size = QSize(900, 900), bool waitForProfile = true)
    {
        // A second call in the same test replaces the window and destroys the page of the first,
        // so pointers from an earlier call must not be used afterwards.
        window = std::make_unique<test::ThemedWindow>(brightness, language, size);
        window->column->setContentsMargins(0, 0, 0, 0);
        // The window is the parent and deletes the page; `page` only points at it and is valid as
        // long as the window is.
        page = new EditProfilePage({.settings = bed.bloc, .users = bed.users, .filePicker = picker,
                                    .connectivity = connectivity, .images = images},
                                   window.get());
        // The window's closing stretch takes almost nothing from the page.
        window->column->addWidget(page, 1000);
        // Not an assertion, as those cannot be used in a function that returns a value; a failure
        // is recorded and the test goes on.
        EXPECT_TRUE(window->showReady());
        // Waits for the end of the first read, whether it succeeded or failed. A test that wants
        // to see the busy page passes false.
        if (waitForProfile) {
            EXPECT_TRUE(test::waitUntil([this] { return !page->isBusy(); }));
        }
        return page;
    }

    // Replaces the field's text by key presses, so the page sees edits as from a person. The
    // backspace empties the field even when `text` is empty, where typing alone would leave the
    // old content.
    static void type(VTextFormField* field, const QString& text)
    {
        auto* editor = qobject_cast<QLineEdit*>(field->editor());
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

    // Waits for an overlay over the window and takes the last one in the list. Gives null when
    // none appears in time, so callers check it before use.
    PresenterOverlay* openedOverlay() const
    {
        PresenterOverlay* overlay = nullptr;
        test::waitUntil([&] {
            const auto open = PresenterOverlay::openOver(window.get());
            overlay = open.isEmpty() ? nullptr : open.back();
            return overlay != nullptr;
        });
        if (overlay) {
            overlay->settle();
        }
        return overlay;
    }

    bool overlaysClosed() const
    {
        return test::waitUntil([&] { return PresenterOverlay::openOver(window.get()).isEmpty(); });
    }

    // Opens the photo sheet with "Edit photo" and presses one of its entries.
    void choosePhotoEntry(const QString& entry)
    {
        // A test that goes on to pick a file must have queued the picker's answer by now.
        QTest::mouseClick(page->editPhotoButton(), Qt::LeftButton);
        PresenterOverlay* sheet = openedOverlay();
        // A failed assertion leaves only this helper, not the test that called it; the caller goes
        // on and fails at its own next check.
        ASSERT_NE(sheet, nullptr);
        auto* button = sheet->findChild<QAbstractButton*>(entry);
        ASSERT_NE(button, nullptr) << entry.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // The sheet covers the window, so it must be gone before the test clicks on the page
        // again.
        ASSERT_TRUE(overlaysClosed());
    }

    // Asks for a request as well as an idle page, because the page is also idle before a Save. One
    // request is enough, so this cannot tell a second Save from the first.
    bool savedOnce()
    {
        return test::waitUntil([&] { return !page->isBusy() && bed.requestsTo("auth/profile-update") >= 1; });
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& shown : toasts->shown) {
            texts << shown.toast.message;
        }
        return texts;
    }

    // None while nothing was shown, so comparing it with a type fails cleanly.
    std::optional<FlushBarType> lastToastType() const
    {
        return toasts->shown.isEmpty() ? std::nullopt : toasts->shown.back().toast.type;
    }

    // Asks the server anew, so it shows what was really stored and not what the page still
    // displays.
    UserProfile storedProfile() { return await(bed.remote->getUserProfile()); }

    // Declared first because `connectivity` below is built from bed.service; `reachability` stands
    // before it for the same reason.
    test::SettingsTestbed bed;
    QTemporaryDir files;
    std::shared_ptr<test::RecordingToastPresenter> toasts = std::make_shared<test::RecordingToastPresenter>();
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<test::FakeNetworkReachability> reachability = std::make_shared<test::FakeNetworkReachability>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity = std::make_shared<AppInternetConnectionCubit>(
        std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), 50ms);
    std::shared_ptr<ImageLoader> images;
    std::unique_ptr<test::ThemedWindow> window;
    EditProfilePage* page = nullptr;
};

TEST_F(EditProfilePageTest, IsBusyFromTheStartUntilTheProfileArrives)
{
    // The last argument skips the wait for the profile, so the page is met while its first read is
    // still open.
    openPage("en", Brightness::light, QSize(900, 900), false);
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_FALSE(page->editPhotoButton()->isEnabled());
    EXPECT_TRUE(page->veil()->isVisible());

    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy(); }));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->editPhotoButton()->isEnabled());
    EXPECT_FALSE(page->veil()->isVisible());
}

TEST_F(EditProfilePageTest, TheDemoPersonLoadsWithTheirCountryAndNumber)
{
    openPage();
    EXPECT_EQ(page->fullName()->text(), "Amara Ndiaye");
    EXPECT_EQ(page->preferredName()->text(), "Amara");
    EXPECT_EQ(page->email()->text(), "amara@velmora.test");
    EXPECT_FALSE(page->email()->isEnabled()) << "the e-mail is read-only";
    // The stored number is shown in two parts, the country on its button and the national digits
    // without the calling code.
    EXPECT_EQ(page->phone()->regionCode(), "CM");
    EXPECT_EQ(page->phone()->nationalNumber(), "671234567");
    EXPECT_TRUE(page->avatar()->flagBadge()->isVisible());
    // A student with a program: both academic fields.
    EXPECT_TRUE(page->fieldOfStudy()->isVisible());
    EXPECT_FALSE(page->fieldOfStudy()->text().isEmpty());
    EXPECT_TRUE(page->academicLevel()->isVisible());
    EXPECT_EQ(page->academicLevel()->text(), "Masters/MD");
    // There is no photo, so the avatar falls back to a letter.
    EXPECT_EQ(page->avatar()->avatar()->content(), VUserAvatar::Content::letter);
    EXPECT_EQ(page->avatar()->avatar()->letter(), "A");
}

TEST_F(EditProfilePageTest, NewNamesAndAFrenchNumberSaveAndTheUserHolderFollows)
{
    openPage();
    // The blanks at both ends are there on purpose: they must be missing from the stored names,
    // while the field keeps them.
    type(page->fullName(), "  Amara N. Diallo ");
    type(page->preferredName(), " Ama ");
    // The preferred name now begins with a blank, and the letter is still the first visible one.
    EXPECT_EQ(page->avatar()->avatar()->letter(), "A");

    QTest::mouseClick(page->phone()->countryButton(), Qt::LeftButton);
    PresenterOverlay* countries = openedOverlay();
    ASSERT_NE(countries, nullptr);
    auto* search = countries->findChild<VCountryPicker*>()->search();
    QTest::keyClicks(search->editor(), "France");
    // Return in the search field takes the match, so the list itself need not be clicked.
    QTest::keyClick(search->editor(), Qt::Key_Return);
    // The choice reaches the phone field through the closing overlay, so the region is waited for.
    // Typing earlier could check the digits against the old country.
    ASSERT_TRUE(test::waitUntil([this] { return page->phone()->regionCode() == "FR"; }));
    type(page->phone()->input(), "6 12 34 56 78");
    EXPECT_FALSE(page->phone()->errorText());

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedOnce());

    EXPECT_EQ(toastTexts().back(), "Profile updated successfully");
    EXPECT_EQ(lastToastType(), FlushBarType::success);
    const UserProfile stored = storedProfile();
    EXPECT_EQ(stored.name, "Amara N. Diallo");
    EXPECT_EQ(stored.preferredName, "Ama");
    // The spaces are dropped and the calling code of the chosen country is put in front: "6 12 34
    // 56 78" with +33 gives +33612345678.
    EXPECT_EQ(stored.phone, "+33612345678");
    // The signed-in user held by the application has to follow the save, or other pages would keep
    // showing the old name.
    ASSERT_TRUE(bed.heldUser());
    EXPECT_EQ(bed.heldUser()->name, "Amara N. Diallo");
    // The page stays, with what was entered.
    EXPECT_EQ(page->phone()->regionCode(), "FR");
    EXPECT_EQ(page->fullName()->text(), "  Amara N. Diallo ");
}

// The settings page's language, the bell's device token and the profile wizard update the profile
// too. Another sender's update answered while the page's Save waits is not the page's answer.
TEST_F(EditProfilePageTest, AnotherSendersUpdateAnsweredFirstIsNotTakenForTheSave)
{
    openPage();
    type(page->preferredName(), "Ama");
    const auto gate = std::make_shared<standin::ReplyGate>();
    // Applies to the next delivery on this path, so it has to be set before Save is pressed.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/auth/profile-update"), standin::Delivery::heldBy(gate));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // The page's own request must be the one held at the gate. Without this wait the update below
    // could arrive first, be held in its place and never be answered.
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() == 1; }));

    // Goes through the same bloc as the page, so the page sees this success pass by and has to
    // recognise that it is not its own.
    await(bed.bloc->add<SettingsUpdateUserProfile>(UpdateUserProfileParams{.languageCode = QStringLiteral("en_US")}));
    ASSERT_NE(bed.bloc->stateAs<SettingsUpdateUserProfileSuccess>(), nullptr);
    EXPECT_TRUE(page->isBusy()) << "the page still waits for the answer to its own Save";
    EXPECT_TRUE(toastTexts().isEmpty());

    gate->open();
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy(); }));
    // Compared as a whole list: one toast, for the page's Save, and none for the other update.
    EXPECT_EQ(toastTexts(), QStringList({"Profile updated successfully"}));
    EXPECT_EQ(storedProfile().preferredName, "Ama");
}

TEST_F(EditProfilePageTest, APickedPngIsCompressedAndStored)
{
    picker->answers.push_back({writeNoisePng(files.filePath("noise.png"), 1400)});
    // Guards the test itself: a picture already under the limit would prove nothing about
    // compression.
    ASSERT_GT(QFileInfo(files.filePath("noise.png")).size(), 1024 * 1024);
    openPage();

    choosePhotoEntry("photoLibrary");
    // Compressing a large noise picture takes time, hence the longer limit. An idle page is not
    // enough, since it may be idle before the work starts, so the picked photo is asked for too.
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy() && page->pickedPhoto(); }, 60s));
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].extensions, QStringList({"jpg", "jpeg", "png", "webp", "bmp", "gif"}));
    const QString compressed = *page->pickedPhoto();
    EXPECT_LE(QFileInfo(compressed).size(), 1024 * 1024);
    // Waited for separately, as the avatar may show the picture only after the page is idle again.
    EXPECT_TRUE(test::waitUntil([this] { return page->avatar()->avatar()->content() == VUserAvatar::Content::picture; }));

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedOnce());
    EXPECT_EQ(lastToastType(), FlushBarType::success);
    const UserProfile stored = storedProfile();
    // An assertion, because the next line dereferences the avatar.
    ASSERT_TRUE(stored.avatar);
    EXPECT_FALSE(QImage::fromData(*stored.avatar).isNull());
}

TEST_F(EditProfilePageTest, APickedPictureTravelsAsAJpegOfAtMostOneMebibyte)
{
    picker->answers.push_back({writeNoisePng(files.filePath("noise.png"), 1400)});
    openPage();
    // Replaces the answer of the update route, so the request body can be examined exactly as it
    // left the page.
    const auto received = bed.recordRoute(QStringLiteral("auth/profile-update"), test::envelope(42));
    choosePhotoEntry("photoLibrary");
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy() && page->pickedPhoto(); }, 60s));

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return received->size() == 1u && !page->isBusy(); }));
    const Json params = Json::parse(received->at(0).body.toStdString()).at("params");
    const QByteArray sent = QByteArray::fromBase64(QByteArray::fromStdString(params.at("avatar").get<std::string>()));
    // These three bytes open a JPEG file. The picked file was a PNG, so they show that it was
    // converted and not passed on.
    EXPECT_TRUE(sent.startsWith("\xFF\xD8\xFF")) << "a JPEG";
    // The limit is checked on the decoded picture. Its Base64 text in the request is a third
    // longer: 1,048,576 bytes become 1,398,104 characters.
    EXPECT_LE(sent.size(), 1024 * 1024);
}

TEST_F(EditProfilePageTest, RemovingThePhotoLeavesNoPictureWhileAnUntouchedSaveKeepsIt)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Stored past the page and before it opens, so the page loads a profile that already has a
    // photo.
    await(bed.remote->updateUserProfile({.avatar = QString::fromLatin1(png.toBase64())}));

    openPage();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedOnce());
    // A save that sent "no picture" for an untouched photo would delete it, so untouched and
    // removed have to be told apart.
    ASSERT_TRUE(storedProfile().avatar) << "an untouched photo stays";

    choosePhotoEntry("removePhoto");
    // The removal shows on the avatar before it is saved; the server learns of it with the Save
    // that follows.
    ASSERT_TRUE(test::waitUntil([this] { return page->avatar()->avatar()->content() == VUserAvatar::Content::letter; }));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy() && bed.requestsTo("auth/profile-update") >= 2; }));
    EXPECT_FALSE(storedProfile().avatar);

    // With nothing left to remove the sheet offers only the library.
    QTest::mouseClick(page->editPhotoButton(), Qt::LeftButton);
    // The sheet is built from the current state, so after the removal its entry for removing must
    // be absent altogether.
    PresenterOverlay* sheet = openedOverlay();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QAbstractButton*>("removePhoto"), nullptr);
    EXPECT_NE(sheet->findChild<QAbstractButton*>("photoLibrary"), nullptr);
}

TEST_F(EditProfilePageTest, InvalidAndEmptyNumbersBlockSaveWithTheirMessages)
{
    struct Case {
        QString language;
        QString typed;
        QString message;
    };
    // An empty field asks for a number, while four digits are too few and fourteen too many; both
    // of those get the message for an invalid number.
    const std::vector<Case> cases = {
        {"en", "", "Please enter a phone number"},
        {"fr", "", "Veuillez entrer un numéro de téléphone"},
        {"en", "6712", "Invalid Mobile Number"},
        {"fr", "12345678901234", "Numéro de mobile invalide"},
    };
    for (const Case& item : cases) {
        // Names the row in a failure, since all rows run through the same lines.
        SCOPED_TRACE((item.language + " " + item.typed).toStdString());
        // Each row gets a fresh window and page in its own language, so no message is left over
        // from the row before.
        openPage(item.language);
        type(page->phone()->input(), item.typed);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The check runs within the click, so no wait is needed before the message is read.
        EXPECT_EQ(page->phone()->errorText(), item.message);
        EXPECT_FALSE(page->isBusy());
    }
    // Counted after all rows: no refused Save may have sent anything.
    EXPECT_EQ(bed.requestsTo("auth/profile-update"), 0);
}

TEST_F(EditProfilePageTest, EmptyNamesDoNotBlockSave)
{
    openPage();
    type(page->preferredName(), "");
    // The full name is still filled in, so the letter follows the preferred name alone.
    EXPECT_EQ(page->avatar()->avatar()->letter(), "V") << "the product's letter without a name";
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedOnce());
}

TEST_F(EditProfilePageTest, AFailedReadKeepsSaveDisabledUntilTheRetrySucceeds)
{
    // Set before the page opens, because the page reads the profile as soon as it is built.
    bed.standin.server().routes().failNext("auth/profile", 1);
    // The wait inside ends here as well, since a failed read also ends the busy state.
    openPage();
    // Saving now would send the empty fields of a profile that was never loaded over the stored
    // one.
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->tryAgain()->isVisible());
    EXPECT_EQ(toastTexts().size(), 1);
    EXPECT_EQ(page->fullName()->text(), "");

    QTest::mouseClick(page->tryAgain()->retryButton(), Qt::LeftButton);
    // The page may be idle at the moment of the click, so an enabled Save is asked for too; it
    // comes only with a loaded profile.
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy() && page->saveButton()->isEnabled(); }));
    EXPECT_FALSE(page->tryAgain()->isVisible());
    EXPECT_EQ(page->fullName()->text(), "Amara Ndiaye");
}

TEST_F(EditProfilePageTest, APictureThatIsNotAnImageGetsTheWarning)
{
    // The name says PNG but the content is text, so the file passes the picker's list of
    // extensions and has to be refused for what it holds.
    QFile text(files.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are notes, not a picture");
    text.close();
    picker->answers.push_back({text.fileName()});
    openPage("fr");

    choosePhotoEntry("photoLibrary");
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy() && !toasts->shown.isEmpty(); }));
    EXPECT_EQ(toastTexts().back(),
              "Veuillez sélectionner un fichier image valide (JPG, PNG, WebP) de moins de 50Mo");
    EXPECT_EQ(lastToastType(), FlushBarType::warning);
    // The refused file must not stay behind as the picked photo, or the next Save would send it.
    EXPECT_FALSE(page->pickedPhoto());
}

TEST_F(EditProfilePageTest, ACancelledChoiceChangesNothing)
{
    openPage();
    // No answer was queued for the picker, and the test counts on it then reporting a cancelled
    // choice.
    choosePhotoEntry("photoLibrary");
    ASSERT_TRUE(test::waitUntil([this] { return !page->isBusy(); }));
    EXPECT_FALSE(page->pickedPhoto());
    // Cancelling is no failure, so it gets neither a warning nor any other toast.
    EXPECT_TRUE(toasts->shown.isEmpty());
}

TEST_F(EditProfilePageTest, NoLogLineHoldsThePhoneNumber)
{
    openPage();
    type(page->phone()->input(), "677 88 99 00");
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedOnce());
    // Shows that the number really went through the save; without that, finding no trace of it in
    // the log would prove nothing.
    EXPECT_EQ(storedProfile().phone, "+237677889900");
    for (const QString& line : bed.log.lines()) {
        // Both the new number and the one loaded with the profile, each with and without its
        // spaces, since a log line could hold any of these.
        for (const char* spelled : {"677889900", "677 88 99 00", "671234567", "6 71 23 45 67"}) {
            EXPECT_FALSE(line.contains(QLatin1String(spelled))) << line.toStdString();
        }
    }
}

// In the running application: the route builds the page, and its academic row opens the wizard's
// academic step in update mode.
TEST(EditProfileInTheApplication, TheRouteBuildsThePageAndTheAcademicRowOpensTheWizardsStep)
{
    test::RunningApp app;
    ASSERT_TRUE(app.signIn());
    app.router().push(QStringLiteral("/edit-profile"));
    auto* page = app.shownPage<EditProfilePage>();
    ASSERT_NE(page, nullptr);
    // The row is pressed only after the profile is loaded, when the page is ready for input.
    ASSERT_TRUE(app.waitFor([page] { return !page->isBusy(); }));
    EXPECT_EQ(page->fullName()->text(), "Amara Ndiaye");

    QTest::mouseClick(page->academicLink(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return app.router().state().path == u"/complete-profile"; }));
    const RouterState state = app.router().state();
    const CompleteProfileArguments arguments = CompleteProfileArguments::read(state);
    EXPECT_EQ(arguments.initialStep, 2);
    EXPECT_TRUE(arguments.isUpdateMode);
    // Null when the route was given something other than a map, so it is checked before the
    // lookup.
    const ArgumentMap* extra = state.extra.map();
    ASSERT_NE(extra, nullptr);
    // The cast throws unless the entry is exactly a QString, so a plain string literal in the
    // route's arguments would fail here. The value is the route of this page, which the wizard
    // receives as its redirect.
    EXPECT_EQ(std::any_cast<QString>(extra->at("redirectRoute")), "/edit-profile");
}

} // namespace
} // namespace velmora
