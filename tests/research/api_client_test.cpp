#include "core/error/exceptions.h"
#include "core/services/research/api/api_client.h"
#include "core/services/research/api/database_client.h"

#include "async.h"
#include "failures.h"
#include "http/multipart_form.h"
#include "research_testbed.h"
#include "rpc_error.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::failureOf;
using test::shownText;

// A JSON call's success: the outcome sits under "result" in a JSON-RPC envelope, and the caller
// gets just "data".
const standin::Json kOk = {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", {{"ok", true}}}}}};
// A form call's success has no envelope: the same outcome stands at the top level of the reply.
const standin::Json kMultipartOk = {{"responseCode", 200}, {"data", {{"ok", true}}}};

class ApiClientTest : public ::testing::Test {
protected:
    ApiClient& api() { return bed.service->apiClient(); }

    // Returns the full path for use in a MultipartFile. The QFile closes on return, which flushes
    // the content to disk before any call reads it.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(files.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    test::ResearchTestbed bed;
    // Deletes the directory and the files written into it when the fixture goes.
    QTemporaryDir files;
};

TEST_F(ApiClientTest, AJsonCallSendsExactlyTheEnvelopeAndReturnsTheData)
{
    const auto received = bed.recordRoute(QStringLiteral("test/json"), kOk);
    // The keys are deliberately not in alphabetical order, so the body check below also shows that
    // the caller's order is kept.
    const Json params = {{"zeta", 1}, {"alpha", {{"nested", "é"}}}, {"list", {1, 2.5, nullptr}}};

    EXPECT_EQ(test::await(api().call(params, QStringLiteral("test/json"))), (Json{{"ok", true}}));

    ASSERT_EQ(received->size(), 1u);
    const auto& request = received->front();
    // The comparison is byte for byte: no "method" or "id" member, no added spaces, é as plain
    // UTF-8 and not as an escape, and the null inside the list is still sent.
    EXPECT_EQ(request.body, R"({"jsonrpc":"2.0","params":{"zeta":1,"alpha":{"nested":"é"},"list":[1,2.5,null]}})");
    EXPECT_EQ(request.contentType, "application/json; charset=UTF-8");
    EXPECT_EQ(request.count("Authorization"), 0) << "no token stored, no Authorization header";
}

TEST_F(ApiClientTest, SignsWithTheStoredTokenAndLetsExtraHeadersReplaceIt)
{
    const auto received = bed.recordRoute(QStringLiteral("test/headers"), kOk);
    // Awaited so that the token is stored before the first call builds its headers.
    test::await(bed.storage->saveToken(Secret(QStringLiteral("token-1"))));

    test::await(api().call(Json::object(), QStringLiteral("test/headers")));
    // "content-type" is in lower case on purpose: header names ignore case, so it must replace the
    // client's own header and not join it. The count of 1 below checks that.
    ApiCallOptions options{.extraHeaders = {{"Authorization", "Bearer other"}, {"content-type", "text/plain"}}};
    test::await(api().call(Json::object(), QStringLiteral("test/headers"), options));

    ASSERT_EQ(received->size(), 2u);
    EXPECT_EQ((*received)[0].header("Authorization"), "Bearer token-1");
    EXPECT_EQ((*received)[1].header("Authorization"), "Bearer other");
    EXPECT_EQ((*received)[1].count("Content-Type"), 1);
    EXPECT_EQ((*received)[1].header("Content-Type"), "text/plain") << "a JSON call keeps the caller's content type";
}

TEST_F(ApiClientTest, AMultipartCallSendsOnePartPerParamInOrderThenTheContext)
{
    const auto received = bed.recordRoute(QStringLiteral("test/upload"), kMultipartOk);
    test::await(bed.storage->saveToken(Secret(QStringLiteral("token-1"))));
    // Saved for its "user_context", from which a form call makes its last part.
    test::await(bed.storage->saveSession(Json{{"uid", 7}, {"user_context", {{"lang", "en_US"}, {"tz", "Europe/Paris"}, {"uid", 7}}}}));
    const QString a = writeFile(QStringLiteral("a.pdf"), "first file");
    const QString b = writeFile(QStringLiteral("b \"quoted\".txt"), "second file");
    // The length is given because the content holds a zero byte, at which a plain C string would
    // end: 0x89, P, N, G, 0 and 1 make six bytes.
    const QString c = writeFile(QStringLiteral("c.png"), QByteArray("\x89PNG\0\x01", 6));

    ApiParams params;
    // Eight params become nine parts: the list of two files gives two parts of the same name, the
    // null note gives none, and the context is added at the end.
    params.add(QStringLiteral("files"), std::vector<MultipartFile>{{a}, {b}})
        .add(QStringLiteral("note"), Json(nullptr))
        .add(QStringLiteral("meta"), Json{{"a", 1}, {"b", {true}}})
        .add(QStringLiteral("count"), Json(3))
        .add(QStringLiteral("ratio"), Json(2.5))
        .add(QStringLiteral("title"), Json("Zoë"))
        .add(QStringLiteral("flag"), Json(true))
        .add(QStringLiteral("picture"), MultipartFile{c});
    // Unlike a JSON call, a form must ignore this content type: the real one carries the boundary,
    // without which the server could not split the body.
    ApiCallOptions options{.extraHeaders = {{"Content-Type", "application/json"}}, .type = ApiType::http};

    EXPECT_EQ(test::await(api().call(params, QStringLiteral("test/upload"), options)), (Json{{"ok", true}}));

    ASSERT_EQ(received->size(), 1u);
    const auto& request = received->front();
    EXPECT_TRUE(request.contentType.startsWith("multipart/form-data; boundary=")) << request.contentType.toStdString();
    EXPECT_EQ(request.count("Content-Type"), 1) << "the caller's content type is dropped for a form";
    EXPECT_EQ(request.header("Authorization"), "Bearer token-1");

    const auto form = standin::MultipartForm::parse(request.contentType, request.body);
    ASSERT_TRUE(form);
    struct Expected {
        QString name;
        // Empty for a plain field; a file part has a name here.
        std::optional<QString> fileName;
        QByteArray body;
    };
    // Maps, lists, numbers and booleans are sent as JSON, but a text goes out bare, without
    // quotes. A double quote in a file name is written as %22, since it would otherwise end the
    // quoted name. In the context, tz and uid come from the session, while lang is null although
    // the session holds en_US.
    const std::vector<Expected> expected = {
        {"files", "a.pdf", "first file"},
        {"files", "b %22quoted%22.txt", "second file"},
        {"meta", std::nullopt, R"({"a":1,"b":[true]})"},
        {"count", std::nullopt, "3"},
        {"ratio", std::nullopt, "2.5"},
        {"title", std::nullopt, "Zoë"},
        {"flag", std::nullopt, "true"},
        {"picture", "c.png", QByteArray("\x89PNG\0\x01", 6)},
        {"context", std::nullopt, R"({"lang":null,"tz":"Europe/Paris","uid":7})"},
    };
    // Must stop the test on a mismatch, as the loop indexes both lists with the same counter.
    ASSERT_EQ(form->parts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form->parts[i].name, expected[i].name) << i;
        EXPECT_EQ(form->parts[i].fileName, expected[i].fileName) << i;
        EXPECT_EQ(form->parts[i].body, expected[i].body) << i;
    }
}

TEST_F(ApiClientTest, AMultipartCallCarriesTheContextEvenWithoutParamsOrSession)
{
    const auto received = bed.recordRoute(QStringLiteral("test/empty-form"), kMultipartOk);
    // With no params and no stored session the context part is still sent, as an empty map.
    test::await(api().call({}, QStringLiteral("test/empty-form"), {.extraHeaders = {}, .type = ApiType::http}));
    const auto form = standin::MultipartForm::parse(received->front().contentType, received->front().body);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->parts.size(), 1u);
    EXPECT_EQ(form->parts[0].name, "context");
    EXPECT_EQ(form->parts[0].body, "{}");
}

TEST_F(ApiClientTest, AFileThatCannotBeReadFailsBeforeAnythingIsSent)
{
    const auto received = bed.recordRoute(QStringLiteral("test/missing-file"), kMultipartOk);
    ApiParams params;
    // The path lies in the temporary directory, but nothing was written there.
    params.add(QStringLiteral("file"), MultipartFile{files.filePath(QStringLiteral("absent.pdf"))});
    // The kind is Storage and not Network, and the empty record below shows that the file is
    // opened before the request goes out.
    EXPECT_EQ(failureOf(api().call(params, QStringLiteral("test/missing-file"), {.extraHeaders = {}, .type = ApiType::http}))
                  .kind,
              FailureKind::Storage);
    EXPECT_TRUE(received->empty());
}

TEST_F(ApiClientTest, ServerErrorsReachTheScreenAsTheirFriendlyTextOrTheServersOwn)
{
    // The first four messages are replaced by a fixed sentence, even where more text follows the
    // known words. The last one matches none of them and is shown as the server wrote it.
    const struct {
        const char* message;
        const char* text;
    } rows[] = {
        {"Access Denied: not your record", "Access Denied. Please check credentials and try again."},
        {"Session Expired", "Your session has expired. Please log in again."},
        {"Network Error: upstream unreachable", "Unable to connect to the server. Please check your internet connection."},
        {"Timeout while asking the assistant", "The request timed out. Please try again later."},
        {"The verification code is wrong.", "The verification code is wrong."},
    };
    int index = 0;
    for (const auto& row : rows) {
        // Each row gets a route of its own, because a handler stays registered after its turn.
        const std::string route = "test/error-" + std::to_string(index++);
        // The message is copied into the handler, which the server keeps and runs later, while the
        // call is awaited.
        bed.standin.server().routes().addPublic(route, [message = std::string(row.message)](const standin::Json&) -> standin::Json {
            throw standin::RpcError(200, "UserError", message);
        });
        EXPECT_EQ(shownText(failureOf(api().call(Json::object(), QString::fromStdString(route)))), row.text) << row.message;
    }
}

TEST_F(ApiClientTest, RepliesOfUnusualShapes)
{
    // An error whose data has no message is still the server's refusal, with an empty text; the
    // screen then shows a general sentence.
    bed.recordRoute(QStringLiteral("test/no-message"),
                    {{"jsonrpc", "2.0"}, {"error", {{"code", 200}, {"message", "Odoo Server Error"}, {"data", {{"name", "X"}}}}}});
    // Without "data" the error is not recognised as one, so the reply counts as holding neither a
    // result nor an error.
    bed.recordRoute(QStringLiteral("test/error-without-data"),
                    {{"jsonrpc", "2.0"}, {"error", {{"code", 200}, {"message", "Odoo Server Error"}}}});
    // A result with a code other than 200 is a failure even though it has data. Its message makes
    // it a refusal; the cases without one, "test/no-code" and "test/form-refused", end as
    // Unexpected and name the code or its absence.
    bed.recordRoute(QStringLiteral("test/not-found"),
                    {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 404}, {"message", "No such order"}, {"data", {{"id", 3}}}}}});
    bed.recordRoute(QStringLiteral("test/no-code"), {{"jsonrpc", "2.0"}, {"result", {{"data", {1, 2}}}}});
    bed.recordRoute(QStringLiteral("test/list"), standin::Json::array({1, 2}));
    bed.recordRoute(QStringLiteral("test/form-refused"), {{"responseCode", 403}, {"data", nullptr}});
    standin::Json deep = 1;
    // Builds 600 maps one inside the other. The reply is valid JSON and a map, yet it must be
    // refused for its depth, with the same failure as the bare list. Moving the value avoids
    // copying the whole nest at each level.
    for (int level = 0; level < 600; ++level) {
        deep = standin::Json{{"x", std::move(deep)}};
    }
    bed.recordRoute(QStringLiteral("test/deep"), deep);
    // addHttp takes the full path and lets the handler write the raw HTTP reply, which is how a
    // status of 502 with an HTML body can be sent.
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/api/test/html"),
                                          [](const QHttpServerRequest&) {
                                              return standin::HttpReply::plain(502, "<html>Bad Gateway</html>");
                                          });

    // Sends an empty call to the route and returns its failure; the type decides whether the reply
    // is read as an envelope or as a form's reply.
    const auto failureOfRoute = [&](const char* route, ApiType type = ApiType::json) {
        return failureOf(api().call(Json::object(), QString::fromLatin1(route), {.extraHeaders = {}, .type = type}));
    };
    EXPECT_EQ(failureOfRoute("test/no-message"), (Failure{FailureKind::ServerRefusal, ""}));
    EXPECT_EQ(shownText(failureOfRoute("test/no-message")), "Unknown error occurred");
    EXPECT_EQ(failureOfRoute("test/error-without-data"),
              (Failure{FailureKind::UnreadableReply, "the reply holds neither a result nor an error"}));
    EXPECT_EQ(failureOfRoute("test/not-found"), (Failure{FailureKind::ServerRefusal, "No such order"}));
    EXPECT_EQ(failureOfRoute("test/no-code"),
              (Failure{FailureKind::Unexpected, "the server did not complete the request (response code missing)"}));
    EXPECT_EQ(failureOfRoute("test/list"), (Failure{FailureKind::UnreadableReply, "the reply is not a JSON map"}));
    EXPECT_EQ(failureOfRoute("test/deep"), (Failure{FailureKind::UnreadableReply, "the reply is not a JSON map"}));
    EXPECT_EQ(failureOfRoute("test/form-refused", ApiType::http),
              (Failure{FailureKind::Unexpected, "the server did not complete the request (response code 403)"}));
    // A gateway's page names the address in Qt's text: it stays in the log, the screen shows the sentence.
    const Failure gateway = failureOfRoute("test/html");
    EXPECT_EQ(gateway.kind, FailureKind::UnreadableReply);
    // Just the start is compared, since the rest of the message is Qt's own text.
    EXPECT_TRUE(gateway.message.startsWith("HTTP 502")) << gateway.message.toStdString();
    EXPECT_EQ(shownText(gateway), "Something went wrong. Please try again.");
    // An unknown route is the server's own error reply.
    EXPECT_EQ(failureOfRoute("no/such/route"), (Failure{FailureKind::ServerRefusal, "404: Not Found"}));
}

TEST_F(ApiClientTest, RepliesAreReadInTheCharsetTheyName)
{
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/api/test/latin1"),
                                          [](const QHttpServerRequest&) {
                                              standin::HttpReply reply;
                                              reply.contentType = "application/json; charset=ISO-8859-1";
                                              // 0xE7 is ç in ISO-8859-1 but is not valid UTF-8 in
                                              // front of "ais". The text comes out right only if
                                              // the body is converted from the charset in the
                                              // header before it is parsed.
                                              reply.body = QByteArray(R"({"responseCode":200,"data":"Fran)") + '\xe7'
                                                  + QByteArray(R"(ais"})");
                                              return reply;
                                          });
    const Json data = test::await(
        api().call({}, QStringLiteral("test/latin1"), {.extraHeaders = {}, .type = ApiType::http}));
    EXPECT_EQ(data, "Français");
}

TEST_F(ApiClientTest, ACookieTheServerSetsIsNeitherKeptNorSentBack)
{
    // Shared with the handler, which the server keeps; the test reads the same list after the
    // calls.
    auto received = std::make_shared<std::vector<test::ReceivedRequest>>();
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/api/test/cookie"),
                                          [received](const QHttpServerRequest& request) {
                                              received->push_back({request.body(), request.value("content-type"),
                                                                   request.headers()});
                                              // Readable as a JSON-RPC reply and as a form's reply.
                                              standin::Json answer = kOk;
                                              // Adds the top-level "responseCode" and "data"
                                              // beside the envelope's "result", so one route can
                                              // answer both types of call.
                                              answer.update(kMultipartOk);
                                              standin::HttpReply reply = standin::HttpReply::json(answer);
                                              reply.headers.emplace_back("Set-Cookie", "session_id=erp-session; Path=/");
                                              return reply;
                                          });

    // The first call has no cookie to send yet. The second and third would carry the one set by
    // the first if it had been kept, so one call would prove nothing.
    test::await(api().call(Json::object(), QStringLiteral("test/cookie")));
    test::await(api().call(Json::object(), QStringLiteral("test/cookie")));
    test::await(api().call({}, QStringLiteral("test/cookie"), {.extraHeaders = {}, .type = ApiType::http}));

    ASSERT_EQ(received->size(), 3u);
    for (const auto& request : *received) {
        EXPECT_EQ(request.count("Cookie"), 0) << request.header("Cookie").toStdString();
    }
    // Checks the jar itself too, as a cookie could be stored without having been sent.
    EXPECT_TRUE(bed.service->network().cookieJar()->cookiesForUrl(bed.standin.baseUrl()).isEmpty());
}

TEST_F(ApiClientTest, AReplyThatKeepsMovingIsNeverCutByTheTransferTimeout)
{
    // The reply trickles in over about two seconds, a piece every 100 ms; the client gives up only
    // after a second without a byte, so a busy machine may delay a piece nine times over.
    const QByteArray body = R"({"jsonrpc":"2.0","result":{"responseCode":200,"data":"slow but steady"}})";
    QTcpServer trickling;
    ASSERT_TRUE(trickling.listen(QHostAddress::LocalHost));
    // Each connection gets the headers at once and then the body piece by piece, without waiting
    // for the request to be read.
    QObject::connect(&trickling, &QTcpServer::newConnection, &trickling, [&] {
        QTcpSocket* socket = trickling.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        // A child of the socket, so the timer goes when the connection does.
        auto* timer = new QTimer(socket);
        // Held by a shared pointer because the count must outlive this handler and last from one
        // tick to the next.
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, &body] {
            // The body is 72 bytes, so a piece is 72 / 20 + 1 = 4 bytes. That makes 18 pieces at
            // 100 ms each, about 1.8 seconds in all.
            const qsizetype piece = body.size() / 20 + 1;
            socket->write(body.mid(*sent, piece));
            *sent += piece;
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(100);
    });
    // The timeout of 1000 ms is longer than a pause between pieces but shorter than the whole
    // reply, which is what tells a limit on silence from a limit on total time.
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(trickling.serverPort()), bed.service->network(),
                     bed.storage, std::chrono::milliseconds(1000));
    const auto started = std::chrono::steady_clock::now();

    EXPECT_EQ(test::await(client.call(Json::object(), QStringLiteral("test/slow"))), "slow but steady");
    // Shows that the reply really took longer than the timeout. The bound lies below the expected
    // 1.8 seconds to leave room for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
}

TEST_F(ApiClientTest, TransportFailuresAreNetworkErrors)
{
    // Listening lets the system choose a free port; once it is closed again nothing answers there,
    // and a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    ApiClient refused(QStringLiteral("http://127.0.0.1:%1").arg(port), bed.service->network(), bed.storage);
    const Failure failure = failureOf(refused.call(Json::object(), QStringLiteral("auth/signin")));
    EXPECT_EQ(failure.kind, FailureKind::Network);
    // The screen gets a fixed sentence for this kind, and Qt's own text stays in the failure's
    // message.
    EXPECT_EQ(shownText(failure), "Unable to connect to the server. Please check your internet connection.")
        << "Qt's own text (" << failure.message.toStdString() << ") never reaches the screen";
}

TEST_F(ApiClientTest, ARequestWithoutAnyAnswerIsGivenUpAfterTheTransferTimeout)
{
    // Accepts the connection but never writes a byte, so the request hangs instead of being
    // refused.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()), bed.service->network(), bed.storage,
                     std::chrono::milliseconds(300));
    const Failure failure = failureOf(client.call(Json::object(), QStringLiteral("auth/signin")));
    // Giving up on silence is a kind of its own, apart from Network, with its own sentence on the
    // screen.
    EXPECT_EQ(failure.kind, FailureKind::Timeout);
    EXPECT_EQ(shownText(failure), "The request timed out. Please try again later.");
}

// The assistant writes nothing until its answer is complete: a call given its own transfer timeout
// waits that long, where the client's own would have given up.
TEST_F(ApiClientTest, ACallGivenItsOwnTransferTimeoutWaitsThatLong)
{
    // No length is announced, so the reply ends when the server closes the connection.
    const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                              R"({"jsonrpc":"2.0","result":{"responseCode":200,"data":"thought it through"}})";
    QTcpServer thinking; // answers 600 ms after each request, not a byte before
    ASSERT_TRUE(thinking.listen(QHostAddress::LocalHost));
    QObject::connect(&thinking, &QTcpServer::newConnection, &thinking, [&] {
        QTcpSocket* socket = thinking.nextPendingConnection();
        // The socket is the timer's context object: if it is destroyed before the 600 ms are over,
        // the callback is not run. This matters for the first call, which gives up halfway.
        QTimer::singleShot(600, socket, [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        });
    });
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(thinking.serverPort()), bed.service->network(),
                     bed.storage, std::chrono::milliseconds(300));

    // 300 ms of the client's own timeout run out before the answer at 600 ms; the same call with
    // its own 30 seconds gets it.
    EXPECT_EQ(failureOf(client.call(Json::object(), QStringLiteral("chat/completion"))).kind, FailureKind::Timeout);
    const ApiCallOptions patient{.extraHeaders = {}, .type = ApiType::json, .transferTimeout = std::chrono::seconds(30)};
    EXPECT_EQ(test::await(client.call(Json::object(), QStringLiteral("chat/completion"), patient)), "thought it through");
}

// A success of exactly `bytes` bytes, its "data" one long text: a JSON-RPC reply, or a form's reply.
standin::Json replyOfSize(qsizetype bytes, ApiType type)
{
    // A copy of the matching success reply, in which just "data" is replaced.
    standin::Json reply = type == ApiType::json ? kOk : kMultipartOk;
    standin::Json& data = type == ApiType::json ? reply["result"]["data"] : reply["data"];
    data = "";
    // The size is measured with an empty text in place, and the rest is filled with x, which JSON
    // writes as one byte each. A form's frame {"responseCode":200,"data":""} is 30 bytes, so a
    // reply of 65536 bytes gets 65506 of them. The size asked for must not be below the frame, or
    // the unsigned count would wrap round.
    const qsizetype frame = qsizetype(reply.dump().size());
    data = std::string(std::size_t(bytes - frame), 'x');
    return reply;
}

// The most of a reply the client takes depends on what the call asks for: past it the reply is
// unreadable, whether its length was announced or it only grows as it arrives.
TEST_F(ApiClientTest, AReplyLargerThanItsKindAllowsIsUnreadable)
{
    constexpr qsizetype kRecords = 64 * 1024;
    constexpr qsizetype kStores = 256 * 1024;
    // Two separate limits, so a size between them shows which one a call is held to.
    ApiClient limited(api().baseUrl(), bed.service->network(), bed.storage, ApiClient::kTransferTimeout,
                      CallLimits{.recordReplyBytes = kRecords, .storeReplyBytes = kStores});
    DatabaseClient database(limited);
    // The four ways to call cover ordinary records, a store, a store read in place, and a form.
    // The first three go through DatabaseClient, the form through ApiClient directly.
    const auto asRecords = [&](QString route) { return database.post(std::move(route)); };
    const auto asStore = [&](QString route) { return database.postStore(std::move(route), {}); };
    // The captures of a coroutine lambda live in the closure and not in the coroutine, so the
    // closure must outlive the task. The copy held in the list of cases does, as each task is
    // awaited inside the loop.
    const auto inPlace = [&](QString route) -> QCoro::Task<Json> {
        co_return (co_await database.postDocument(std::move(route), {})).toJson();
    };
    const auto asForm = [&](QString route) {
        return limited.call({}, std::move(route), {.extraHeaders = {}, .type = ApiType::http});
    };
    struct Case {
        const char* what;
        std::function<QCoro::Task<Json>(QString)> call;
        ApiType type;
        qsizetype bytes;
        bool withoutLength;
        bool readable;
    };
    // A limit includes its last byte: 65536 bytes of records are read and 65537 are not. The same
    // 65537 bytes are fine as a store, while a form is held to the records' limit.
    const std::vector<Case> cases = {
        {"records at the limit", asRecords, ApiType::json, kRecords, false, true},
        {"records past the limit", asRecords, ApiType::json, kRecords + 1, false, false},
        {"records past the limit, length unannounced", asRecords, ApiType::json, kRecords + 1, true, false},
        {"a form's reply past the records' limit", asForm, ApiType::http, kRecords + 1, true, false},
        {"a store past the records' limit", asStore, ApiType::json, kRecords + 1, false, true},
        {"a store past its own limit", asStore, ApiType::json, kStores + 1, false, false},
        {"a store read in place past the records' limit", inPlace, ApiType::json, kRecords + 1, true, true},
        {"a store read in place past its own limit", inPlace, ApiType::json, kStores + 1, true, false},
        {"a store of ten times its limit", asStore, ApiType::json, 10 * kStores, true, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString route = QStringLiteral("test/large-%1").arg(index++);
        const standin::Json reply = replyOfSize(c.bytes, c.type);
        // Guards the test itself: a size off by one would make the cases at the edge meaningless.
        ASSERT_EQ(qsizetype(reply.dump().size()), c.bytes);
        bed.recordRoute(route, reply);
        if (c.withoutLength) {
            // Applies to the next delivery on that path, so it is set right before the call.
            // Without an announced length the client cannot refuse from the headers and has to
            // count as bytes arrive.
            bed.standin.server().routes().deliverNext(QStringLiteral("/api/") + route, {.withoutLength = true});
        }
        // Turns both outcomes into a value, so one loop can check readable and refused replies
        // alike; empty means that the call succeeded.
        const auto failure = [&]() -> std::optional<Failure> {
            try {
                test::await(c.call(route));
                return std::nullopt;
            } catch (...) {
                return failureFrom(std::current_exception());
            }
        }();
        if (c.readable) {
            // The streamed text is evaluated when the check fails, and then there is a failure to
            // dereference.
            EXPECT_EQ(failure, std::nullopt) << describe(*failure).toStdString();
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->kind, FailureKind::UnreadableReply) << describe(*failure).toStdString();
            EXPECT_EQ(shownText(*failure), "Something went wrong. Please try again.");
        }
    }
}

// A server that never stops sending: the client stops reading at the limit and drops the connection.
TEST_F(ApiClientTest, AnEndlessReplyIsCutAtTheLimitAndItsConnectionDropped)
{
    QTcpServer endless;
    ASSERT_TRUE(endless.listen(QHostAddress::LocalHost));
    bool dropped = false;
    QObject::connect(&endless, &QTcpServer::newConnection, &endless, [&] {
        QTcpSocket* socket = endless.nextPendingConnection();
        // No length is given and the text opened in "data" is never closed, so neither HTTP nor
        // JSON offers an end to wait for.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                      R"({"jsonrpc":"2.0","result":{"responseCode":200,"data":")");
        const QByteArray piece(16 * 1024, 'x');
        // Another piece each time the last one has gone out.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, piece] {
            // Writing on just when the buffer is empty ties the server to the client's pace;
            // otherwise pieces would pile up in memory.
            if (socket->bytesToWrite() == 0) {
                socket->write(piece);
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, &endless, [&dropped] { dropped = true; });
        // The first piece starts the chain, since bytesWritten fires only after something has been
        // written.
        socket->write(piece);
    });
    // 256 KiB are reached after 16 pieces of 16 KiB, so the test is over quickly.
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(endless.serverPort()), bed.service->network(), bed.storage,
                     ApiClient::kTransferTimeout, CallLimits{.recordReplyBytes = 256 * 1024});

    const Failure failure = failureOf(client.call(Json::object(), QStringLiteral("test/endless")));
    EXPECT_EQ(failure.kind, FailureKind::UnreadableReply) << describe(failure).toStdString();
    // The failure can reach the caller before the server sees the connection close, so the drop is
    // waited for and not checked at once.
    EXPECT_TRUE(test::waitUntil([&] { return dropped; }));
}

// A reply that trickles in, a byte at a time, is never silent long enough for the transfer timeout: the
// call's deadline ends it, as a timeout.
TEST_F(ApiClientTest, AReplyThatTricklesInEndsAtTheCallsDeadline)
{
    // One byte each 100 ms never comes near the transfer timeout left at its default, and the
    // whole reply would need some 8 seconds. The deadline counts from the start of the call and
    // cuts it off after a few bytes.
    constexpr std::chrono::milliseconds kDeadline{500};
    bed.recordRoute(QStringLiteral("test/trickle"), kOk);
    ApiClient client(api().baseUrl(), bed.service->network(), bed.storage, ApiClient::kTransferTimeout,
                     CallLimits{.deadline = kDeadline});

    // About 80 bytes, one each 100 ms.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/test/trickle"), {.pieceBytes = 1, .pauseMs = 100});
    const auto started = std::chrono::steady_clock::now();
    const Failure failure = failureOf(client.call(Json::object(), QStringLiteral("test/trickle")));
    EXPECT_EQ(failure.kind, FailureKind::Timeout) << describe(failure).toStdString();
    EXPECT_EQ(shownText(failure), "The request timed out. Please try again later.");
    // The call must not end early either: a failure before 500 ms would have some other cause than
    // the deadline.
    EXPECT_GE(std::chrono::steady_clock::now() - started, kDeadline);
}

} // namespace
} // namespace velmora
