#include "core/error/exceptions.h"

namespace velmora {

namespace {
constexpr const char* kServerExceptionText = "Something went wrong. Please try again.";
}

const char* ServerException::what() const noexcept
{
    return kServerExceptionText;
}

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error occurred");
    }
}

} // namespace velmora
