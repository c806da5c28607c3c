#include "core/error/failure_text.h"

#include "l10n/app_localizations.h"

namespace velmora {

QString failureText(const Failure& failure, const AppLocalizations& texts)
{
    switch (failure.kind) {
    case FailureKind::Network:
        return texts.failureNetwork();
    case FailureKind::Timeout:
        return texts.failureTimeout();
    case FailureKind::SessionExpired:
        return texts.failureSessionExpired();
    case FailureKind::AccessDenied:
        return texts.failureAccessDenied();
    case FailureKind::ServerRefusal:
        return failure.message.trimmed().isEmpty() ? texts.failureUnknown() : failure.message;
    case FailureKind::CodeRefused:
        return texts.failureCodeRefused();
    case FailureKind::CodeNotSent:
        return texts.failureCodeNotSent();
    case FailureKind::UnreadableReply:
    case FailureKind::Cache:
    case FailureKind::Storage:
    case FailureKind::Unexpected:
        break;
    }
    return texts.failureGeneric();
}

} // namespace velmora
