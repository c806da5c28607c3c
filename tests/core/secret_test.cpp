/*
 * Sends a `Secret` through `qDebug` with a capturing message handler installed, and checks that
 * the line shows `***` while `reveal()` still gives the full text.
 */
#include "core/utils/secret.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A Qt message handler is a plain function pointer that can capture nothing, so it writes here.
QString captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured += message;
}

TEST(Secret, NeverReachesALogLine)
{
    const Secret token(QStringLiteral("eyJhbGciOiJSUzI1NiJ9.payload.signature"));
    captured.clear();
    const auto previous = qInstallMessageHandler(capture);
    qDebug() << "token:" << token;
    qInstallMessageHandler(previous);
    EXPECT_FALSE(captured.contains(QStringLiteral("eyJ"))) << captured.toStdString();
    EXPECT_TRUE(captured.contains(QStringLiteral("***")));
    EXPECT_EQ(token.reveal(), QStringLiteral("eyJhbGciOiJSUzI1NiJ9.payload.signature"));
}

} // namespace
} // namespace velmora
