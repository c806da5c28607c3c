#include "app_entry.h"
#include "core/utils/first_frame_logger.h"

#include <QMainWindow>
#include <QWidget>

extern "C" Q_DECL_EXPORT int velmora_app_main(QMainWindow* window, int /*argc*/, char** /*argv*/)
{
    window->setWindowTitle(QStringLiteral("Velmora"));
    window->setCentralWidget(new QWidget(window));
    velmora::FirstFrameLogger::watch(window);
    return 0;
}
