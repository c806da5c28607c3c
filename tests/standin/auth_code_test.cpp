#include "auth_test_support.h"

namespace velmora::test {
namespace {

class Codes : public AuthTest {
protected:
    // The name is sent as a single blank, which leaves the server to derive one from the address.
    Json signUp(const std::string& email, const std::string& password, const std::string& confirmation)
    {
        return call("auth/signup", {{"name", " "},
                                    {"login", email},
                                    {"password", password},
                                    {"confirm_password", confirmation},
                                    {"db", "velmora"}});
    }

    Json verify(const std::string& email, const std::string& code)
    {
        return call("auth/verify-account", {{"email", email}, {"code", code}});
    }

    // The reset flag chooses between a code for verifying the account and one for an open password
    // reset.
    Json resend(const std::string& email, bool reset)
    {
        return call("auth/send-verification-code", {{"email", email}, {"reset_password", reset}});
    }

    // Starts a reset. The route is the same one that finishes it; the null token and passwords
    // mark this as the first step.
    Json requestReset(const std::string& email)
    {
        return call("auth/reset-password", {{"email", email}, {"token", nullptr}, {"password", nullptr},
                                            {"confirm_password", nullptr}});
    }

    // Finishes a reset. The email is Json rather than a string so that a test can pass null and
    // let the token alone identify the account.
    Json reset(const Json& email, const std::string& token, const std::string& password)
    {
        return call("auth/reset-password",
                    {{"email", email}, {"token", token}, {"password", password}, {"confirm_password", password}});
    }

    // An address that was sent nothing gives an empty text, so the test fails on a comparison and
    // not on an empty optional.
    std::string codeFor(const std::string& email) { return standin.lastCodeSentTo(email).value_or(""); }

    // Gives a well-formed code that is certain to be wrong: "000000", or "111111" if the real code
    // happens to be "000000".
    static std::string otherThan(const std::string& code) { return code == "000000" ? "111111" : "000000"; }
};

TEST_F(Codes, SignUpMakesAnUnverifiedAccountAndMailsItACode)
{
    const Json reply = signUp("Nina@Velmora.test", "long-enough-1", "long-enough-1");
    const Json payload = payloadOf(dataOf(reply).get<std::string>());
    EXPECT_EQ(payload["verified"], false);
    EXPECT_EQ(payload["account_setup_completed"], false);
    EXPECT_EQ(payload["partner"]["email"], "nina@velmora.test");
    EXPECT_EQ(payload["name"], "nina");

    const std::string code = codeFor("nina@velmora.test");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(dataOf(verify("nina@velmora.test", code)), true);
    // Signs in again because the first token was issued before the code was confirmed and still
    // says unverified.
    EXPECT_EQ(payloadOf(signIn("nina@velmora.test", "long-enough-1"))["verified"], true);
    EXPECT_EQ(errorOf(resend("nina@velmora.test", false)), "This account is already verified.");
}

TEST_F(Codes, SignUpRefusesBadRequests)
{
    struct Case {
        std::string email, password, confirmation, error;
    };
    // Each row breaks one rule and keeps the other values valid, so the message can come only from
    // that rule.
    const std::vector<Case> cases = {
        {demo().email, "long-enough-1", "long-enough-1", "An account with this email already exists."},
        {"new@velmora.test", "long-enough-1", "long-enough-2", "The passwords do not match."},
        {"new@velmora.test", "short", "short", "The password must be at least 8 characters long."},
        {"not-an-address", "long-enough-1", "long-enough-1", "Please enter a valid email address."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email + " / " + c.password);
        EXPECT_EQ(errorOf(signUp(c.email, c.password, c.confirmation)), c.error);
    }
    // The refused sign-ups must not have left an account behind. The next line shows that the
    // lookup ignores letter case.
    EXPECT_EQ(dataOf(call("auth/account-exist", {{"email", "new@velmora.test"}})), false);
    EXPECT_EQ(dataOf(call("auth/account-exist", {{"email", "AMARA@velmora.test"}})), true);
}

TEST_F(Codes, AWrongCodeCountsAndTooManyVoidTheCode)
{
    const std::string email = standin::unverifiedDemoAccount().email;
    ASSERT_EQ(dataOf(resend(email, false)), true);
    const std::string code = codeFor(email);
    // Five wrong codes are answered as merely invalid. After them even the right code is refused,
    // so guessing cannot go on.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(errorOf(verify(email, otherThan(code))), "Invalid verification code.");
    }
    EXPECT_EQ(errorOf(verify(email, code)), "Too many wrong codes. Please request a new one.");

    // A newly sent code starts with a clean count and is accepted.
    ASSERT_EQ(dataOf(resend(email, false)), true);
    EXPECT_EQ(dataOf(verify(email, codeFor(email))), true);
    EXPECT_EQ(errorOf(verify(email, codeFor(email))), "The code has expired. Please request a new one.")
        << "a code works once";
}

TEST_F(Codes, ACodeExpiresAndANewOneReplacesIt)
{
    const std::string email = standin::unverifiedDemoAccount().email;
    ASSERT_EQ(dataOf(resend(email, false)), true);
    const std::string first = codeFor(email);
    // Eleven minutes take the clock past the code's lifetime.
    standin.advanceClock(11 * 60);
    EXPECT_EQ(errorOf(verify(email, first)), "The code has expired. Please request a new one.");

    ASSERT_EQ(dataOf(resend(email, false)), true);
    const std::string second = codeFor(email);
    ASSERT_EQ(dataOf(resend(email, false)), true);
    const std::string third = codeFor(email);
    // Two random codes can be equal. The second would then be the valid one, and trying it here
    // would use it up before the last check.
    if (second != third) {
        EXPECT_EQ(errorOf(verify(email, second)), "Invalid verification code.");
    }
    EXPECT_EQ(dataOf(verify(email, third)), true);
}

TEST_F(Codes, SendingIsLimitedPerAddressAndHour)
{
    const std::string email = standin::unverifiedDemoAccount().email;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(dataOf(resend(email, false)), true) << "send " << i;
    }
    EXPECT_EQ(errorOf(resend(email, false)), "Too many codes were sent to this address. Please try again later.");
    // Five sends used up the allowance and the sixth was refused; 61 minutes later the address may
    // be sent codes again.
    standin.advanceClock(61 * 60);
    EXPECT_EQ(dataOf(resend(email, false)), true);
    EXPECT_EQ(errorOf(resend("nobody@velmora.test", false)), "No account is registered with this email.");
}

TEST_F(Codes, AResetNeedsTheConfirmedCodeOfItsAddressAndWorksOnce)
{
    // Opened before the reset, to show at the end that the reset closes it.
    const std::string oldToken = signInDemo();
    const Json requested = dataOf(requestReset(demo().email));
    ASSERT_TRUE(requested.is_string());
    const std::string token = requested.get<std::string>();

    // The token alone is not enough: the mailed code has to be confirmed first.
    EXPECT_EQ(errorOf(reset(nullptr, token, "brand-new-pass")), "Please confirm the code sent to your email first.");
    EXPECT_EQ(dataOf(verify(demo().email, codeFor(demo().email))), true);
    EXPECT_EQ(errorOf(reset(standin::unverifiedDemoAccount().email, token, "brand-new-pass")),
              "This reset link is invalid or has expired. Please request a new one.")
        << "the token is bound to its address";
    // A refused password does not use up the token, as the same token succeeds right after this.
    EXPECT_EQ(errorOf(reset(nullptr, token, "short")), "The password must be at least 8 characters long.");

    EXPECT_TRUE(dataOf(reset(nullptr, token, "brand-new-pass")).is_string());
    EXPECT_EQ(errorOf(reset(nullptr, token, "another-pass-1")),
              "This reset link is invalid or has expired. Please request a new one.");
    EXPECT_FALSE(signIn(demo().email, "brand-new-pass").empty());
    // The old password must stop working. Only part of the message is checked, so the rest of its
    // wording is free to change.
    EXPECT_NE(errorOf(call("auth/signin", {{"login", demo().email}, {"password", demo().password}, {"db", "velmora"}}))
                  .find("Access Denied"),
              std::string::npos);
    EXPECT_EQ(errorOf(call("auth/profile", Json::object(), oldToken)), "Session Expired")
        << "a reset ends the sessions opened with the old password";
}

TEST_F(Codes, AResetTokenExpires)
{
    const std::string token = dataOf(requestReset(demo().email)).get<std::string>();
    // The code is confirmed in time, so the refusal after sixteen minutes comes from the age of
    // the token and not from the code.
    ASSERT_EQ(dataOf(verify(demo().email, codeFor(demo().email))), true);
    standin.advanceClock(16 * 60);
    EXPECT_EQ(errorOf(reset(demo().email, token, "brand-new-pass")),
              "This reset link is invalid or has expired. Please request a new one.");
}

TEST_F(Codes, AResetCodeIsResentOnlyForAnOpenRequest)
{
    // Without a reset request there is nothing to send a code for; once one is open, the same call
    // succeeds.
    EXPECT_EQ(errorOf(resend(demo().email, true)), "No password reset was requested for this email.");
    ASSERT_TRUE(dataOf(requestReset(demo().email)).is_string());
    EXPECT_EQ(dataOf(resend(demo().email, true)), true);
    EXPECT_EQ(errorOf(requestReset("nobody@velmora.test")), "No account is registered with this email.");
}

} // namespace
} // namespace velmora::test
