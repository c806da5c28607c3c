#pragma once

#include <QLoggingCategory>

namespace velmora {

// The application's own lines (start-up, window). Each service declares its own category beside it.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

} // namespace velmora
