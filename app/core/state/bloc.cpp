#include "core/state/bloc.h"

#include "core/error/exceptions.h"

#include <QLoggingCategory>

namespace velmora::bloc_log {

Q_LOGGING_CATEGORY(lcBloc, "velmora.bloc")

void unhandledEvent(const char* type)
{
    qCWarning(lcBloc) << "no handler for event" << type;
}

void handlerFailed(std::exception_ptr error)
{
    qCWarning(lcBloc).noquote() << "❌ event handler failed:" << errorText(error);
}

} // namespace velmora::bloc_log
