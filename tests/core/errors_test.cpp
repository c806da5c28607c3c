#include "core/error/exceptions.h"
#include "core/error/failure.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Errors, ServerExceptionKeepsItsMessageButShowsTheFixedSentence)
{
    const ServerException error(QStringLiteral("Access Denied. Please check credentials and try again."));
    EXPECT_EQ(error.message, QStringLiteral("Access Denied. Please check credentials and try again."));
    EXPECT_EQ(errorText(error), QStringLiteral("Something went wrong. Please try again."));
}

TEST(Errors, TextFormOfCaughtErrors)
{
    const auto textOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return errorText(std::current_exception());
        }
        return QString();
    };
    EXPECT_EQ(textOf([] { throw ServerException(QStringLiteral("boom")); }),
              QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(textOf([] { throw std::runtime_error("Unable to connect"); }), QStringLiteral("Unable to connect"));
    EXPECT_EQ(textOf([] { throw NetworkException(QStringLiteral("Connection refused")); }),
              QStringLiteral("Connection refused"));
    EXPECT_EQ(textOf([] { throw 42; }), QStringLiteral("Unknown error occurred"));
}

TEST(Errors, ResultCarriesAFailureOrAValue)
{
    const Result<int> failed = fail(QStringLiteral("no"));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, QStringLiteral("no"));
    const Result<int> value = 7;
    EXPECT_EQ(value.value(), 7);
}

} // namespace
} // namespace velmora
