/*
 * Defines, in one place, the logging category that the header declares.
 */
#include "standin_log.h"

namespace velmora::standin {

Q_LOGGING_CATEGORY(lcStandin, "velmora.standin")

} // namespace velmora::standin
