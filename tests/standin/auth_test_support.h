#pragma once

#include "accounts/demo_accounts.h"
#include "http_client.h"
#include "session_tokens.h"
#include "standin_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmora::test {

// A fresh stand-in and a plain client, with the few calls every account test makes.
class AuthTest : public ::testing::Test {
protected:
    // `adjust` changes the stand-in's test options (a smaller limit to reach).
    explicit AuthTest(const std::function<void(standin::ServerOptions&)>& adjust = {}) : standin(adjust) {}

    Json call(const std::string& route, const Json& params, const std::string& token = {})
    {
        return client.rpc(route, params, QByteArray::fromStdString(token)).json();
    }

    // The data of a successful reply; an empty JSON value (and a test failure) otherwise.
    static Json dataOf(const Json& reply)
    {
        if (!reply.contains("result")) {
            ADD_FAILURE() << "expected a result, got " << reply.dump();
            return {};
        }
        return reply["result"]["data"];
    }

    static std::string errorOf(const Json& reply)
    {
        return reply.contains("error") ? reply["error"]["data"]["message"].get<std::string>() : std::string();
    }

    std::string signIn(const std::string& login, const std::string& password)
    {
        const Json data = dataOf(call("auth/signin", {{"login", login}, {"password", password}, {"db", "velmora"}}));
        return data.is_string() ? data.get<std::string>() : std::string();
    }

    std::string signInDemo() { return signIn(demo().email, demo().password); }

    static const standin::DemoAccount& demo() { return standin::verifiedDemoAccount(); }

    Json payloadOf(const std::string& token) const
    {
        const auto payload = verifiedPayload(token, standin.publicKeyPem());
        if (!payload) {
            ADD_FAILURE() << "the token does not verify with the published key";
            return {};
        }
        return *payload;
    }

    StandinFixture standin;
    HttpClient client{standin.baseUrl()};
};

} // namespace velmora::test
