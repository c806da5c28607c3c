/*
 * Drives the server's request routing over HTTP and pins down the JSON envelope around results and
 * errors. Before each test the fixture registers a few small routes on its own server, covering
 * public, signed and multipart handlers. The tests then send requests through the client and
 * compare status and body. A handler's return value or exception becomes part of the reply, while
 * malformed, unknown or unauthenticated requests are answered without running a handler.
 */
#include "http_client.h"
#include "rpc_error.h"
#include "standin_fixture.h"

#include <QHttpMultiPart>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using standin::Caller;
using standin::MultipartForm;
using standin::RpcError;

// The server member comes before the client because the client's initialiser asks it for its
// address. Members are destroyed in reverse, so the client goes first.
class RouteEnvelope : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = standin.server().routes();
        routes.addPublic("test/echo", [](const Json& params) { return params; });
        // The two throwing routes differ in what may reach the caller: the text of a user error is
        // passed on, while that of another exception is replaced by a general message.
        routes.addPublic("test/refuse", [](const Json&) -> Json { throw standin::rpc_errors::userError("Nope."); });
        routes.addPublic("test/crash", [](const Json&) -> Json { throw std::runtime_error("disk on fire"); });
        routes.addSigned("test/whoami", [](const Json&, const Caller& caller) { return Json(caller.uid); });
        routes.addMultipart("test/upload", [](const MultipartForm& form, const Caller&) {
            return Json(form.parts.size());
        });
    }

    StandinFixture standin;
    HttpClient client{standin.baseUrl()};
};

TEST_F(RouteEnvelope, SuccessWrapsTheDataInTheResult)
{
    const HttpResult result = client.rpc("test/echo", Json{{"a", 1}, {"b", "x"}});
    EXPECT_EQ(result.status, 200);
    // Comparing the whole body makes an extra or missing member fail the test too.
    EXPECT_EQ(result.json(), Json::parse(R"({"jsonrpc":"2.0","id":null,"result":{"responseCode":200,"data":{"a":1,"b":"x"}}})"));
}

TEST_F(RouteEnvelope, ErrorsUseTheErrorEnvelope)
{
    struct Case {
        std::string route;
        Json expectedError;
    };
    // The whoami case fails because the call carries no token, so its handler does not run.
    const std::vector<Case> cases = {
        {"test/refuse", Json::parse(R"({"code":200,"message":"Nope.","data":{"name":"UserError","message":"Nope."}})")},
        {"test/crash",
         Json::parse(R"({"code":200,"message":"Internal Server Error","data":{"name":"InternalError","message":"Internal Server Error"}})")},
        {"test/whoami",
         Json::parse(R"({"code":100,"message":"Session Expired","data":{"name":"SessionExpired","message":"Session Expired"}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const HttpResult result = client.rpc(c.route, Json::object());
        // The failure shows in the body alone: HTTP still says 200, even where the error's own
        // code is 100.
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.json(), (Json{{"jsonrpc", "2.0"}, {"id", nullptr}, {"error", c.expectedError}}));
    }
}

TEST_F(RouteEnvelope, AnUnknownRouteIsNotFound)
{
    const HttpResult result = client.rpc("no/such/route", Json::object());
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.json()["error"]["data"]["name"], "NotFound");
}

TEST_F(RouteEnvelope, MalformedRequestsAreRefusedWithoutReachingTheHandler)
{
    // The echo route would return whatever params it was given, so an error here shows the request
    // stopped before the handler. The second body is valid JSON, but its params are an array
    // instead of an object.
    EXPECT_EQ(client.postRaw("test/echo", "{not json", "application/json").json()["error"]["data"]["name"],
              "BadRequest");
    EXPECT_EQ(client.postRaw("test/echo", R"({"jsonrpc":"2.0","params":[1,2]})", "application/json")
                  .json()["error"]["data"]["name"],
              "BadRequest");
    EXPECT_EQ(client.get(QStringLiteral("/api/test/echo")).status, 405);
}

TEST_F(RouteEnvelope, TheRequestIdIsEchoed)
{
    const HttpResult result = client.postRaw("test/echo", R"({"jsonrpc":"2.0","id":7,"params":{}})", "application/json");
    EXPECT_EQ(result.json()["id"], 7);
}

TEST_F(RouteEnvelope, AMultipartRouteNeedsAToken)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"context\""));
    field.setBody("{}");
    form->append(field);
    const HttpResult result = client.postMultipart("test/upload", form);
    EXPECT_EQ(result.json()["error"]["data"]["message"], "Session Expired");
}

TEST_F(RouteEnvelope, RegisteringARouteTwiceIsAProgrammingError)
{
    // SetUp has already registered this route, so a single further call makes the duplicate.
    EXPECT_THROW(standin.server().routes().addPublic("test/echo", [](const Json& params) { return params; }),
                 std::logic_error);
}

} // namespace
} // namespace velmora::test
