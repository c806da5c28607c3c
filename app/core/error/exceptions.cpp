/*
 * Turns whatever was thrown into a Failure with a kind, and writes failures and errors as text for
 * the log. failureFrom rethrows the stored exception so that its handlers can sort it by type, and
 * takes the text of errors that carry no Failure from errorText. describe puts kindName before the
 * message. Both functions that rethrow need a non-null exception_ptr.
 */
#include "core/error/exceptions.h"

#include "core/platform/secure_store.h"
#include "core/utils/json_reading.h"

namespace velmora {

QString kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::Network:
        return QStringLiteral("network");
    case FailureKind::Timeout:
        return QStringLiteral("timeout");
    case FailureKind::SessionExpired:
        return QStringLiteral("session expired");
    case FailureKind::AccessDenied:
        return QStringLiteral("access denied");
    case FailureKind::ServerRefusal:
        return QStringLiteral("server refusal");
    case FailureKind::UnreadableReply:
        return QStringLiteral("unreadable reply");
    case FailureKind::Cache:
        return QStringLiteral("cache");
    case FailureKind::Storage:
        return QStringLiteral("storage");
    case FailureKind::CodeRefused:
        return QStringLiteral("code refused");
    case FailureKind::CodeNotSent:
        return QStringLiteral("code not sent");
    case FailureKind::Unexpected:
        // Leaves the switch for the shared return below. With no default label, a compiler can
        // warn here when a new kind is added.
        break;
    }
    return QStringLiteral("unexpected");
}

QString describe(const Failure& failure)
{
    return kindName(failure.kind) + QStringLiteral(": ") + failure.message;
}

Failure failureFrom(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FailureException& e) {
        // Handlers run from specific to general. This one also takes ServerException, so a kind
        // survives being wrapped and converted again.
        return e.failure();
    } catch (const json::ReadError& e) {
        return Failure{FailureKind::UnreadableReply, errorText(e)};
    } catch (const SecureStoreError& e) {
        return Failure{FailureKind::Storage, errorText(e)};
    } catch (const std::exception& e) {
        return Failure{FailureKind::Unexpected, errorText(e)};
    } catch (...) {
        return Failure{FailureKind::Unexpected, QStringLiteral("an error that is not an exception")};
    }
}

QString errorText(const std::exception& error)
{
    // Read as UTF-8, the encoding in which FailureException stores its text.
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("an error that is not an exception");
    }
}

} // namespace velmora
