// Makes the three preference providers in a fresh process over the given preferences file, applies
// the given changes and prints what the providers hold, one "name=value" line each.
//
//   preferences_probe FILE [--deny] [changeLocale CODE | changeLanguage CODE | setThemeMode NAME]...
//
// --deny answers the notification permission with "denied"; otherwise the desktop's answer counts.

#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "core/platform/desktop/desktop_notification_permission.h"
#include "fakes/fake_notification_permission.h"

#include <QCoreApplication>
#include <QTimer>

#include <array>
#include <cstdio>

using namespace velmora;

namespace {

// Runs themeModeName backwards by comparing the text with the name of each mode. The match is
// exact, so "ThemeMode.light" gives Light while "light" gives nullopt.
std::optional<ThemeMode> themeModeNamed(const QString& name)
{
    for (const ThemeMode mode : std::array{ThemeMode::System, ThemeMode::Light, ThemeMode::Dark}) {
        if (themeModeName(mode) == name) {
            return mode;
        }
    }
    return std::nullopt;
}

void print(const QString& name, const QString& value)
{
    std::printf("%s=%s\n", qPrintable(name), qPrintable(value));
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the arguments are read and before the timer and event loop below are
    // used.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: preferences_probe FILE [--deny] [ACTION VALUE]...\n");
        return 2;
    }
    // Comes before the providers are made: ThemeProvider reads its stored mode on construction, so
    // a later call would leave it with another file's value.
    Preferences::useFile(arguments.takeFirst());

    std::shared_ptr<NotificationPermission> permission = std::make_shared<DesktopNotificationPermission>();
    // Recognised directly after FILE and nowhere else; further on, "--deny" would be read as an
    // action name and end the run with 2.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--deny")) {
        arguments.removeFirst();
        auto denying = std::make_shared<test::FakeNotificationPermission>();
        denying->status = NotificationPermissionStatus::Denied;
        permission = denying;
    }

    LanguageProvider language;
    ThemeProvider theme;
    NotificationProvider notifications(permission);

    // Each round takes one action and its value, in the order given, so a later change overrides
    // an earlier one. A single trailing word is left unread.
    while (arguments.size() >= 2) {
        const QString action = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (action == QLatin1String("changeLocale")) {
            language.changeLocale(value);
        } else if (action == QLatin1String("changeLanguage")) {
            language.changeLanguage(value);
        } else if (action == QLatin1String("setThemeMode") && themeModeNamed(value)) {
            theme.setThemeMode(*themeModeNamed(value));
        } else {
            // Also reached by a setThemeMode whose name themeModeNamed rejects, such as
            // "setThemeMode dark". Changes earlier on the command line have been applied by then,
            // but no values are printed.
            std::fprintf(stderr, "unknown action %s %s\n", qPrintable(action), qPrintable(value));
            return 2;
        }
    }

    // Let the notification check against the system finish first.
    QTimer::singleShot(0, &application, [&] {
        // Capturing the providers by reference works because main is still inside exec() when this
        // runs, so they are alive.
        print(QStringLiteral("locale"), language.locale());
        print(QStringLiteral("currentLanguage"), language.currentLanguage());
        print(QStringLiteral("savedFullLanguageCode"), LanguageProvider::savedFullLanguageCode().value_or("none"));
        print(QStringLiteral("themeMode"), themeModeName(theme.themeMode()));
        print(QStringLiteral("notificationEnabled"),
              notifications.isEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
