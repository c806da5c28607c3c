#include "core/state/bloc.h"

namespace velmora {
Q_LOGGING_CATEGORY(lcBloc, "velmora.bloc")
}
