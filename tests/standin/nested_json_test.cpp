/*
 * Sends extremely nested JSON to a running server, over HTTP and over the bus socket, and checks
 * that it survives. Each test follows the hostile input with ordinary traffic, since a refusal
 * alone would not show that the server still works. The HTTP side must answer with an error, while
 * the bus side must drop the frame silently and keep the connection.
 */
#include "async.h"
#include "auth_test_support.h"
#include "bus/bus_hub.h"
#include "bus_client.h"

#include <QSignalSpy>
#include <QTest>

namespace velmora::test {
namespace {

// JSON text of one list nested `depth` times: far deeper than anything a client sends, deep enough
// to run a recursive reader out of stack.
std::string nestedList(int depth)
{
    // The brackets balance, so a depth of 3 gives [[[]]]. The text is valid JSON, and only its
    // depth can be the reason to refuse it.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

constexpr int kHostileDepth = 200'000;

class NestedJson : public AuthTest {};

TEST_F(NestedJson, RequestBodiesNestedTooDeeplyAreRefusedAndTheServerGoesOn)
{
    const std::string token = signInDemo();
    struct Case {
        const char* what;
        std::string route;
        std::string paramsText; // the text of "params"
        QByteArray token;
    };
    // One case needs no session and the other carries a token, so deep nesting is tried both
    // before sign-in and inside a signed-in call.
    const std::vector<Case> cases = {
        {"a public route", "auth/signin",
         R"({"login":"amara@velmora.test","password":"x","db":"velmora","extra":)" + nestedList(kHostileDepth) + "}", {}},
        {"the record call's domain", "dataset/call_kw",
         R"({"model":"res.country","method":"web_search_read","kwargs":{"domain":)" + nestedList(kHostileDepth) + "}}",
         QByteArray::fromStdString(token)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Joined as text, so the test itself never has to build or serialize a Json value of this
        // depth.
        const QByteArray body = QByteArray::fromStdString(R"({"jsonrpc":"2.0","params":)" + c.paramsText + "}");
        const HttpResult result = client.postRaw(c.route, body, "application/json", c.token);
        // The refusal travels inside a normal HTTP answer, with the error in the JSON body. A
        // server that died would leave the status at 0.
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.json()["error"]["data"]["name"], "BadRequest");
    }

    // Nesting as deep as real requests go is read as usual.
    const Json shallow = Json::parse(nestedList(8));
    const Json reply = call("dataset/call_kw",
                            {{"model", "res.country"},
                             {"method", "web_search_read"},
                             {"kwargs", {{"domain", Json::array()}, {"limit", 1}, {"specification", {{"name", Json::object()}}},
                                         {"context", {{"nested", shallow}}}}}},
                            token);
    EXPECT_EQ(dataOf(reply)["records"].size(), 1u);
}

TEST_F(NestedJson, ABusFrameNestedTooDeeplyIsIgnoredAndTheConnectionStays)
{
    const std::string token = signInDemo();
    BusClient bus(standin.baseUrl(), token);
    ASSERT_TRUE(bus.waitConnected());
    // The spy has to exist before the first frame goes out, or a signal raised for that frame
    // would be missed.
    QSignalSpy received(&standin.server().bus(), &standin::BusHub::frameReceived);

    bus.socket.sendTextMessage(QString::fromStdString(R"({"event_name":"update_presence","data":)"
                                                      + nestedList(kHostileDepth) + "}"));
    // Messages on one socket arrive in order, so once this frame is reported the server has
    // already dealt with the nested one before it.
    bus.send({{"event_name", "update_presence"}, {"data", {{"inactivity_period", 163922}}}});
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    // Leaves the event loop running a little longer, so that a late second signal or a disconnect
    // would show up in the checks below.
    QTest::qWait(50);
    EXPECT_EQ(received.size(), 1) << "only the well-formed frame is read";
    EXPECT_FALSE(bus.closed);
}

} // namespace
} // namespace velmora::test
