#pragma once

// What the paged-list benchmarks share: the UI thread's own processor time, a connectivity holder that
// never reports, and a themed window of the list benchmarks' size.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/network/connection_checker.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <QWidget>

#include <ctime>
#include <memory>

namespace velmora::bench {

// The processor time of the calling thread, in milliseconds.
inline double threadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// A themed window 1200 × 800 with a column for the list.
struct ListWindow {
    ListWindow()
    {
        window.setAutoFillBackground(true);
        new ThemeController(&window, Brightness::light);
        AppLocalizations::provide(&window, lookupAppLocalizations(u"en"));
        window.resize(1200, 800);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
    }

    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), std::chrono::milliseconds(0)};
    QWidget window;
};

} // namespace velmora::bench
