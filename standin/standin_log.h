#pragma once

#include <QLoggingCategory>

namespace velmora::standin {

// The stand-in's lines open with "[Standin] ". None of them carries a token, password, code or body.
Q_DECLARE_LOGGING_CATEGORY(lcStandin)

} // namespace velmora::standin
