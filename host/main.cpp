// The host: starts Qt, opens the main window, loads the application library from data/ beside the
// executable, hands it the window and runs the event loop.

#include "app_entry.h"
#include "close_on_termination.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    // The video player's web engine, loaded at the first video, draws with contexts shared with the
    // window's; the sharing can only be asked for before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));

    const QString libraryPath = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data/app"));
    QLibrary library(libraryPath);
    if (!library.load()) {
        std::fprintf(stderr, "velmora: cannot load the application library: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const auto entry = reinterpret_cast<velmora::AppEntry>(library.resolve(velmora::kAppEntrySymbol));
    if (!entry) {
        std::fprintf(stderr, "velmora: the application library has no entry point: %s\n",
                     qPrintable(library.errorString()));
        return 1;
    }

    QMainWindow window;
    window.resize(1280, 720);
    window.move(10, 10);
    if (const int status = entry(&window, argc, argv); status != 0) {
        return status;
    }
    closeOnTermination(window);
    window.show();
    return QApplication::exec();
}
