// Status views: spinners, the wait view, percentage rings and the retry view online and offline.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_try_again.h"
#include "core/theme/app_theme.h"

#include <QTest>

namespace velmora::gallery {
namespace {

// Connectivity as the gallery sets it: the one status it is made with, delivered at once.
class FixedConnection final : public ConnectionChecker {
public:
    explicit FixedConnection(ReachabilityStatus status) : status_(status) {}

    // Makes a fresh stream on each call and hands its ownership to the caller; the checker keeps
    // no pointer to it.
    std::unique_ptr<ConnectionStatusStream> status() override
    {
        auto stream = std::make_unique<ConnectionStatusStream>();
        // Queued because an emit made here would run before the caller holds the stream and can
        // connect to it. The stream is also the context object, so if it is destroyed first, the
        // pending call goes with it and the raw pointer is not used. The status is copied, so the
        // delivery does not depend on this checker still being there.
        QMetaObject::invokeMethod(
            stream.get(), [s = stream.get(), status = status_] { emit s->statusDelivered(status); }, Qt::QueuedConnection);
        return stream;
    }

private:
    ReachabilityStatus status_;
};

// A connectivity holder settled on `status`, owned by `owner`.
AppInternetConnectionCubit* settledConnectivity(ReachabilityStatus status, QObject* owner)
{
    auto* cubit = new AppInternetConnectionCubit(std::make_shared<FixedConnection>(status), std::chrono::milliseconds(0), owner);
    cubit->startListening();
    // The queued status needs a running event loop, and qWaitFor runs one until the cubit holds a
    // status state. The wait ends after Qt's default timeout at the latest, and the cubit is
    // returned either way.
    [[maybe_unused]] const bool settled = QTest::qWaitFor([cubit] { return cubit->stateAs<AppInternetConnectionStatus>() != nullptr; });
    return cubit;
}

// The caption must hold a place marker such as %1 for the whole percent: 0.35 gives 35, and 1.4 is
// bounded to 1.0 and gives 100. The ring itself gets the percent unbounded.
QWidget* percentRing(qreal percent, const QString& caption)
{
    // The ring takes a percent past the ends as the nearest end; so does its caption here.
    auto* centre = new VLabel(caption.arg(qRound(qBound(0.0, percent, 1.0) * 100)),
                              AppTheme::buildTextTheme().labelMedium);
    return new VCircularProgressIndicator({.radius = 44,
                                           .lineWidth = 6,
                                           .percent = percent,
                                           .progressColor = ThemeColor(&ColorScheme::primary),
                                           .backgroundColor = ThemeColor(&ColorScheme::surfaceContainerHighest),
                                           .center = centre});
}

// Initialising this constant calls add, so the view registers itself during static initialisation
// and the builder runs later, when it is given a context.
const bool registered = add(QStringLiteral("status"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);

    // The three rings cover the empty start, a part of the way and a value past the end.
    sheet->section(QStringLiteral("VLoader · VCircularProgressIndicator"),
                   row({new VLoader(1), new VLoader(2, 28), new VLoader(3, 40), percentRing(0, s.progressDone),
                        percentRing(0.35, s.progressDone), percentRing(1.4, s.progressDone)},
                       false, 32));

    auto* loaders = row({new VFullscreenLoader(VFullscreenLoaderOptions{}), new VFullscreenLoader({.message = s.loaderMessage})}, true);
    loaders->setMinimumHeight(140);
    sheet->section(QStringLiteral("VFullscreenLoader"), loaders);

    const auto nothing = [] {};
    // settledConnectivity returns after its wait, so each view is built on a cubit that has had
    // its chance to learn the status. Each view gets its own cubit, since the two statuses differ,
    // and both cubits belong to c.parent.
    auto* online = new VTryAgain({.onRetry = nothing, .onBack = nothing},
                                 *settledConnectivity(ReachabilityStatus::Connected, c.parent));
    auto* offline = new VTryAgain({.message = s.tryAgainMessage, .onRetry = nothing},
                                  *settledConnectivity(ReachabilityStatus::Disconnected, c.parent));
    sheet->section(QStringLiteral("VTryAgain"), row({online, offline}, true));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
