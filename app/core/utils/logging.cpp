/*
 * Defines the logging category that the header declares, so its users share one.
 */
#include "core/utils/logging.h"

namespace velmora {
Q_LOGGING_CATEGORY(lcApp, "velmora.app")
}
