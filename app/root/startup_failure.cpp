#include "root/startup_failure.h"

#include "core/common/providers/language_provider.h"
#include "core/l10n/core_texts.h"
#include "core/utils/logging.h"
#include "l10n/app_localizations_delegate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace velmora {

namespace {

constexpr int kStartupFailedExitCode = 1;

// Platforms that draw into memory only: nobody could answer a message there.
bool screenIsVisible()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

void exitWithFailure()
{
    // Queued, so it reaches the event loop even when start-up failed before the loop started.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(kStartupFailedExitCode); }, Qt::QueuedConnection);
}

} // namespace

void reportStartupFailure(QWidget& window, const QString& message)
{
    qCCritical(lcApp).noquote() << "[Velmora] ❌ Start-up failed:" << message;
    if (!screenIsVisible()) {
        exitWithFailure();
        return;
    }
    const auto table = AppLocalizationsDelegate().load(AppLocalizationsDelegate::resolve(LanguageProvider().locale()));
    auto* box = new QMessageBox(QMessageBox::Critical, table->core().startupFailedTitle(), message, QMessageBox::Close, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, [] { exitWithFailure(); });
    box->open();
}

} // namespace velmora
