// The edit-profile page of the demo person, read from an in-process stand-in, in a narrow and a wide
// window; the photo sheet over it; and the phone field's country list.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_country_picker.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_phone_field.h"
#include "core/network/connection_checker_impl.h"
#include "core/services/images/image_loader.h"
#include "core/theme/theme_controller.h"
#include "features/settings/presentation/pages/edit_profile_page.h"
#include "l10n/app_localizations.h"

#include "fakes/fake_network_reachability.h"
#include "fakes/scripted_file_picker.h"
#include "settings_testbed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

// Takes four still pictures of EditProfilePage, each in a window that is destroyed after the grab,
// over one signed-in ProfileBed that they share. pictured settles the window once the page is no
// longer busy and, when it is given a further step, runs that step and settles again once an
// overlay is open. settle is what makes the results repeatable: it waits with a limit, then brings
// overlays and loaders to a fixed state.
constexpr QSize kNarrow(420, 1180);
constexpr QSize kWide(830, 1180);
constexpr QSize kSheet(830, 520);

// The settings feature over the stand-in with the demo person signed in, made once.
struct ProfileBed {
    // Declared first because connectivity and images are both initialized from its service.
    // Members are destroyed in reverse, so those two also go before it.
    test::SettingsTestbed settings;
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity = std::make_shared<AppInternetConnectionCubit>(
        std::make_shared<ConnectionCheckerImpl>(std::make_shared<test::FakeNetworkReachability>(), settings.service, 2s),
        50ms);
    // Stands before the image loader, which takes its path, and is removed after the loader is
    // gone.
    QTemporaryDir cache;
    std::shared_ptr<ImageLoader> images = std::make_shared<ImageLoader>(
        ImageLoader::Dependencies{.research = settings.service, .cacheFolder = cache.path()});

    // The body runs after the members are built, so the sign-in is done before profileBed() hands
    // the bed to a page.
    ProfileBed() { settings.signIn(); }
};

ProfileBed& profileBed()
{
    static ProfileBed made;
    return made;
}

// Runs the event loop until `done` returns true or ten seconds have passed, and does not report
// which of the two it was. A condition that already holds costs no waiting, but the steps after
// the loop still run.
void settle(QWidget& window, const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Looked up after the wait, because an overlay may open during it.
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    for (VLoader* loader : window.findChildren<VLoader*>()) {
        loader->cycle().pause();
        loader->cycle().setCurrentTime(int(loader->cycle().duration() * 0.4));
    }
    // Delivers the layout and paint events caused by the changes just made, so the grab that
    // follows sees them.
    QCoreApplication::processEvents();
}

// The page in a window of `size`, pictured once it has its profile and `present` has run.
QWidget* pictured(const Context& c, QSize size, const std::function<void(EditProfilePage*)>& present = {})
{
    ProfileBed& bed = profileBed();
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // Theme, texts and locale are on the window before the page is created, so its constructor can
    // already find them through its parent.
    new ThemeController(&window, c.brightness);
    const QString language = c.texts.localeName();
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    window.setLocale(QLocale(language));
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // The page works on the shared bloc, user store and image loader, so the profile is not set up
    // anew for each picture.
    auto* page = new EditProfilePage({.settings = bed.settings.bloc, .users = bed.settings.users,
                                      .filePicker = bed.picker, .connectivity = bed.connectivity,
                                      .images = bed.images},
                                     &window);
    column->addWidget(page);
    window.resize(size);
    window.show();
    settle(window, [page] { return !page->isBusy(); });
    // An empty function tests as false, so the plain pictures skip this part. The step runs only
    // after the first settle, when the page has stopped being busy or the time is up.
    if (present) {
        present(page);
        // Without this second wait the grab could come before the sheet or the list has opened.
        settle(window, [&window] { return !PresenterOverlay::openOver(&window).isEmpty(); });
    }
    auto* picture = new QLabel;
    const QPixmap shot = window.grab();
    picture->setPixmap(shot);
    // Uses the size in window units, so a scaled screen gives a denser picture and not a larger
    // label.
    picture->setFixedSize(shot.deviceIndependentSize().toSize());
    return picture;
}

const bool editProfile = add(QStringLiteral("edit_profile_page"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("EditProfilePage · narrow, wide"),
                   column({pictured(c, kNarrow), pictured(c, kWide)}));
    // The photo sheet is opened by a direct call, while the country list is opened by clicking its
    // button, as a user would. Both use the lower window, 520 high instead of 1180.
    sheet->section(QStringLiteral("Photo sheet · country list"),
                   column({pictured(c, kSheet, [](EditProfilePage* page) { page->showImagePickerModal(); }),
                           pictured(c, kSheet, [](EditProfilePage* page) { page->phone()->countryButton()->click(); })}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
