# Most of a source's compile time goes to the Qt, QCoro, JSON and GoogleTest headers it includes; a
# target parses them once into a precompiled header instead (the tests share one). Sources still include
# what they use, so a build with CMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles the same. The compiler
# cache takes such sources when told to overlook the header's time stamps (CCACHE_SLOPPINESS).
set(VELMORA_PCH_STANDARD <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <vector>)
set(VELMORA_PCH_QT <QByteArray> <QString> <QWidget> <QPainter> <QVBoxLayout> <QHBoxLayout> <QPointer>
  <QLoggingCategory> <QVariantAnimation> <QCoro/QCoroTask>)
