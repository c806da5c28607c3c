// The settings pages over an in-process stand-in, for the signed-in demo person: the tab in both
// themes at a narrow and a wide window, and its language and theme sheets; change password refusing what was typed; edit profile loaded, busy
// while the profile is on its way, and its photo sheet.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/services/images/image_loader.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "features/settings/presentation/pages/edit_profile_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/widgets/settings_tile.h"

#include "account_pages_testbed.h"
#include "async.h"
#include "fakes/scripted_file_picker.h"
#include "http/reply_gate.h"
#include "profile_wizard.h"

#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Registers shots of the settings tab, the change-password page and the edit-profile page, each
// with its own window sizes and themes. Every stage made by settingsShot starts from a new
// SettingsBed, already signed in, whose services are handed to the page the shot builds. The page
// goes into the window's layout through place, and the shot then clicks or types until the state
// it wants is reached. The bed is handed back as the stage's result, which keeps those services
// alive behind the page.
const QString kGroup = QStringLiteral("settings");

// The message names the step that was not reached; throwing ends the stage there, before a wrong
// picture can be taken.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("settings shot: ") + what);
    }
}

// The settings feature on the demo person's session, and what its pages are made with.
struct SettingsBed {
    // The members are already built when this body runs, and any page is made later, so each page
    // finds a session to work with.
    SettingsBed() { account.signIn(); }

    // Lets the held profile reach the page while the services it uses still exist. A page that is
    // already gone ends the wait at once. The result is ignored, because throwing from a
    // destructor would end the program.
    ~SettingsBed()
    {
        if (heldProfile) {
            heldProfile->open();
            test::waitUntil([this] { return !page || !page->isBusy(); });
        }
    }

    // The window must already have a layout. Adding the page makes it a child of the window, which
    // from then on deletes it; handling the pending events lets the page be laid out before a shot
    // works on it.
    void place(QWidget& window, QWidget* shown)
    {
        window.layout()->addWidget(shown);
        QCoreApplication::processEvents();
    }

    // The image loader is made first because the page takes it when it is built. The page is also
    // kept in `page`, where the destructor looks for it.
    EditProfilePage* openEditProfile(QWidget& window)
    {
        images = std::make_shared<ImageLoader>(
            ImageLoader::Dependencies{.research = account.service, .cacheFolder = cache.filePath(QStringLiteral("images"))});
        page = new EditProfilePage({.settings = account.settings, .users = account.users, .filePicker = picker,
                                    .connectivity = account.connectivity, .images = images});
        place(window, page);
        return page;
    }

    // Declared first and so destroyed last, after the loader and the picker that the bed holds.
    test::AccountPagesTestbed account;
    // A folder of its own for each bed, removed with it, so no image cached in an earlier run can
    // show up. It stands before `images`, so the bed lets go of the loader before the folder is
    // deleted.
    QTemporaryDir cache;
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<ImageLoader> images;
    // Set only by the busy shot; null means that the destructor has nothing to let go.
    std::shared_ptr<standin::ReplyGate> heldProfile;
    // Null in shots that open another page, and again once the window has deleted this one. The
    // destructor treats both alike: there is no page to wait for.
    QPointer<EditProfilePage> page;
};

// The stage is copied into the shot and given a new bed on each run, so nothing typed or opened at
// one size or theme is left over for the next.
PageShot settingsShot(std::function<void(SettingsBed&, QWidget&)> stage, std::vector<QSize> sizes,
                      std::vector<Brightness> themes = {Brightness::light})
{
    return {.stage =
                [stage](QWidget& window) {
                    auto bed = std::make_shared<SettingsBed>();
                    stage(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = std::move(themes)};
}

// Shared by the plain tab shot and the sheet shots, so both show the same tab.
SettingsPage* openTab(SettingsBed& bed, QWidget& window)
{
    auto* page = new SettingsPage({.settings = bed.account.settings, .users = bed.account.users,
                                   .config = bed.account.config, .connectivity = bed.account.connectivity});
    bed.place(window, page);
    return page;
}

// The tab with the sheet its entry opens when clicked.
std::function<void(SettingsBed&, QWidget&)> openSheetOf(const char* entry)
{
    // Only the pointer is captured, and the function runs long after openSheetOf has returned, so
    // `entry` must be a string literal or live as long. It is the object name of the tile, as with
    // "language" and "darkMode".
    return [entry](SettingsBed& bed, QWidget& window) {
        auto* tile = openTab(bed, window)->findChild<SettingsTile*>(QString::fromLatin1(entry));
        require(tile != nullptr, "the tab has no such entry");
        // Clicked where a person sees it, once the tab is laid out.
        require(test::waitUntil([tile] { return !tile->visibleRegion().isEmpty(); }), "the entry was never shown");
        QTest::mouseClick(tile, Qt::LeftButton);
        // The overlay may appear only after further events, so its presence is polled for and not
        // read straight after the click.
        require(test::waitUntil([&window] { return !PresenterOverlay::openOver(&window).isEmpty(); }),
                "the sheet never opened");
    };
}

const bool tab = addPageShot(kGroup, QStringLiteral("tab"),
                             settingsShot([](SettingsBed& bed, QWidget& window) { openTab(bed, window); },
                                          {QSize(900, 900), QSize(2560, 900)}, {Brightness::light, Brightness::dark}));

const bool languageSheet = addPageShot(kGroup, QStringLiteral("language_sheet"),
                                       settingsShot(openSheetOf("language"), {QSize(900, 900)},
                                                    {Brightness::light, Brightness::dark}));

const bool themeSheet = addPageShot(kGroup, QStringLiteral("theme_sheet"),
                                    settingsShot(openSheetOf("darkMode"), {QSize(900, 900), QSize(2560, 900)},
                                                 {Brightness::dark}));

// An old password too short and a confirmation that differs: Save shows both messages and sends nothing.
const bool changePasswordErrors = addPageShot(
    kGroup, QStringLiteral("change_password_errors"),
    settingsShot(
        [](SettingsBed& bed, QWidget& window) {
            auto* page = new ChangePasswordPage(bed.account.settings, bed.account.connectivity);
            bed.place(window, page);
            // Pairs the object name of each field with its text. The confirmation lacks the last
            // two characters of the new password, "-1", so the two differ.
            const std::pair<const char*, QString> typed[] = {{"oldPassword", QStringLiteral("abc")},
                                                             {"newPassword", QStringLiteral("A-new-pass-1")},
                                                             {"confirmPassword", QStringLiteral("A-new-pass")}};
            for (const auto& [field, text] : typed) {
                test::typeInto(page->findChild<VTextFormField*>(QString::fromLatin1(field)), text);
            }
            QTest::mouseClick(page->findChild<VTextButton*>(QStringLiteral("save")), Qt::LeftButton);
            // Asked straight after the click, with no wait: the click is handled before mouseClick
            // returns, so a page that had sent the form would be busy by now.
            require(!page->isBusy(), "Save sent what it should have refused");
        },
        {QSize(900, 700), QSize(2560, 1440)}, {Brightness::light, Brightness::dark}));

const bool editProfile = addPageShot(kGroup, QStringLiteral("edit_profile"),
                                     settingsShot(
                                         [](SettingsBed& bed, QWidget& window) {
                                             EditProfilePage* page = bed.openEditProfile(window);
                                             // The page opens busy while it loads the profile, so
                                             // the picture has to wait for the end of that.
                                             require(test::waitUntil([page] { return !page->isBusy(); }),
                                                     "the profile never arrived");
                                         },
                                         {QSize(900, 1250), QSize(2560, 1250)}, {Brightness::light, Brightness::dark}));

const bool editProfileBusy = addPageShot(kGroup, QStringLiteral("edit_profile_busy"),
                                         settingsShot(
                                             [](SettingsBed& bed, QWidget& window) {
                                                 // The gate has to be in place before the page is
                                                 // made, since opening the page is what asks for the
                                                 // profile. It stays shut while the picture is taken,
                                                 // so the busy state cannot end early; the bed's
                                                 // destructor opens it.
                                                 bed.heldProfile = std::make_shared<standin::ReplyGate>();
                                                 bed.account.standin.server().routes().deliverNext(
                                                     QStringLiteral("/api/auth/profile"),
                                                     standin::Delivery::heldBy(bed.heldProfile));
                                                 require(bed.openEditProfile(window)->isBusy(), "the page was not busy");
                                             },
                                             {QSize(900, 1000)}, {Brightness::dark}));

const bool photoSheet = addPageShot(kGroup, QStringLiteral("edit_profile_photo_sheet"),
                                    settingsShot(
                                        [](SettingsBed& bed, QWidget& window) {
                                            EditProfilePage* page = bed.openEditProfile(window);
                                            // Waits for the profile first, so that the click
                                            // reaches a page that is no longer busy.
                                            require(test::waitUntil([page] { return !page->isBusy(); }),
                                                    "the profile never arrived");
                                            QTest::mouseClick(page->editPhotoButton(), Qt::LeftButton);
                                            require(test::waitUntil([&window] {
                                                        return !PresenterOverlay::openOver(&window).isEmpty();
                                                    }),
                                                    "the photo sheet never opened");
                                        },
                                        {QSize(900, 1000)}, {Brightness::dark}));

} // namespace
} // namespace velmora::gallery
