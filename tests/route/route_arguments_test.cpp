// Reading a route's arguments: strict or tolerant, integers apart from real numbers, the query of the
// public pages, and the defaults of the tolerant routes.

#include "core/route/route_arguments.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Manner = ArgumentReader::Manner;

// Checks how the extra value and the query of a location become typed arguments. The first tests
// use ArgumentReader directly: a strict reader refuses an extra that is not a map, a tolerant one
// treats it as a map without keys, and both refuse a present key of the wrong kind. The others go
// through the argument types of single routes, which read a RouterState built by this helper, and
// show which manner each follows and what it falls back to. Refusals are RouteArgumentError
// exceptions.
RouterState at(const char* location, RouteExtra extra = {})
{
    return RouterState::at(QString::fromLatin1(location), std::move(extra));
}

TEST(RouteArguments, StrictReadingAsksForAMapAndEveryRequiredKeyOfItsKind)
{
    // One key for each case: a small and a large integer, a real number, a QString, a plain
    // character literal, and a key that is present but null.
    const ArgumentMap map{{"count", 3}, {"big", qint64(1) << 40}, {"amount", 2.5}, {"name", QStringLiteral("x")},
                          {"literal", "y"}, {"nothing", nullptr}};
    const ArgumentReader strict(RouteExtra(map), Manner::strict, QStringLiteral("/p"));
    EXPECT_EQ(strict.required<qint64>("count"), 3);
    // 2 to the power of 40 does not fit in 32 bits, so this fails if integers are narrowed on the
    // way.
    EXPECT_EQ(strict.required<qint64>("big"), qint64(1) << 40);
    EXPECT_EQ(strict.required<double>("amount"), 2.5);
    EXPECT_EQ(strict.required<QString>("name"), "x");
    EXPECT_EQ(strict.required<QString>("literal"), "y");

    EXPECT_THROW(strict.required<double>("count"), RouteArgumentError) << "an integer is not a real number";
    EXPECT_THROW(strict.required<qint64>("amount"), RouteArgumentError) << "a real number is not an integer";
    EXPECT_THROW(strict.required<QString>("missing"), RouteArgumentError);
    // A null value counts as absent: a required read refuses it like a missing key, and the
    // optional read below gives nullopt.
    EXPECT_THROW(strict.required<QString>("nothing"), RouteArgumentError);
    EXPECT_EQ(strict.optional<QString>("nothing"), std::nullopt);
    EXPECT_THROW(strict.optional<QString>("count"), RouteArgumentError) << "a present key holds its kind";

    // The refusal comes from the constructor, before any key is asked for.
    EXPECT_THROW(ArgumentReader(RouteExtra(), Manner::strict, "/p"), RouteArgumentError);
    EXPECT_THROW(ArgumentReader(RouteExtra::of(QStringLiteral("text")), Manner::strict, "/p"), RouteArgumentError);
}

TEST(RouteArguments, TolerantReadingTakesAnythingButAMapAsNoKeys)
{
    for (const RouteExtra& extra : {RouteExtra(), RouteExtra::of(42), RouteExtra::of(QStringLiteral("text"))}) {
        const ArgumentReader tolerant(extra, Manner::tolerant, QStringLiteral("/p"));
        EXPECT_EQ(tolerant.optional<qint64>("count"), std::nullopt);
        EXPECT_EQ(tolerant.valueOr("flag", true), true);
    }
    const ArgumentReader tolerant(RouteExtra(ArgumentMap{{"count", QStringLiteral("3")}}), Manner::tolerant, "/p");
    // Tolerance covers the shape of the extra, not the kind of a value: the text "3" is not
    // converted to an integer.
    EXPECT_THROW(tolerant.optional<qint64>("count"), RouteArgumentError);
}

TEST(RouteArguments, TheConversationTakesItsDefaultsAndItsChoices)
{
    // No extra, an extra that is not a map and an empty map must all give the same defaults.
    for (const RouteExtra& extra : {RouteExtra(), RouteExtra::of(7), RouteExtra(ArgumentMap{})}) {
        const ChatRoomArguments room = ChatRoomArguments::read(at("/chat-room", extra));
        EXPECT_EQ(room.partnerId, std::nullopt);
        EXPECT_EQ(room.uuid, std::nullopt);
        EXPECT_FALSE(room.forceRemoteFetch);
        EXPECT_FALSE(room.isBot);
        EXPECT_EQ(room.selectedAgentType, AgentTypes::chat);
        EXPECT_EQ(room.message, std::nullopt);
    }
    // Every key differs from its default here, so a key that is misspelt or not read shows up as a
    // default below.
    const ChatRoomArguments assistant = ChatRoomArguments::read(
        at("/chat-room", ArgumentMap{{"is_bot", true}, {"selected_agent_type", AgentTypes::research}, {"partner_id", 5},
                                     {"uuid", QStringLiteral("c-1")}, {"message", QStringLiteral("Hello")},
                                     {"force_remote_fetch", true}}));
    EXPECT_TRUE(assistant.isBot);
    EXPECT_EQ(assistant.selectedAgentType, AgentTypes::research);
    EXPECT_EQ(assistant.partnerId, 5);
    EXPECT_EQ(assistant.uuid, "c-1");
    EXPECT_EQ(assistant.message, "Hello");
    EXPECT_TRUE(assistant.forceRemoteFetch);

    // A null choice behaves like a missing key and falls back to the chat agent instead of
    // throwing.
    const ChatRoomArguments nothingChosen =
        ChatRoomArguments::read(at("/chat-room", ArgumentMap{{"selected_agent_type", nullptr}}));
    EXPECT_EQ(nothingChosen.selectedAgentType, AgentTypes::chat);
}

TEST(RouteArguments, PaymentsTakeARealAmountAndProcessingItsDetails)
{
    const ArgumentMap details{{"phone", QStringLiteral("+237600000000")}};
    const PaymentArguments payment = PaymentArguments::read(
        at("/payment", ArgumentMap{{"order_id", 12}, {"invoice", Invoice{.id = 3}}, {"amount", 1500.0}}));
    EXPECT_EQ(payment.orderId, 12);
    EXPECT_EQ(payment.invoice.id, 3);
    EXPECT_EQ(payment.amount, 1500.0);
    EXPECT_FALSE(payment.paymentDetails.has_value());

    // Only the missing decimal point differs from the accepted map above: 1500 is an integer, and
    // the amount must be a real number.
    EXPECT_THROW(PaymentArguments::read(
                     at("/payment", ArgumentMap{{"order_id", 12}, {"invoice", Invoice{.id = 3}}, {"amount", 1500}})),
                 RouteArgumentError);
    // Order, invoice and amount are all valid, so the refusal can only come from the missing
    // payment details, which the plain payment route does without.
    EXPECT_THROW(PaymentArguments::readForProcessing(at(
                     "/process-payment", ArgumentMap{{"order_id", 12}, {"invoice", Invoice{.id = 3}}, {"amount", 1.0}})),
                 RouteArgumentError);
    const PaymentArguments processing = PaymentArguments::readForProcessing(
        at("/process-payment",
           ArgumentMap{{"order_id", 12}, {"invoice", Invoice{.id = 3}}, {"amount", 1.0}, {"payment_details", details}}));
    // The assertion stops the test here if the details are missing, since the next line
    // dereferences the optional.
    ASSERT_TRUE(processing.paymentDetails);
    EXPECT_EQ(processing.paymentDetails->size(), 1U);
}

TEST(RouteArguments, RecordRoutesTakeTheRecordOrTheListItself)
{
    EXPECT_TRUE(ServiceCheckoutArguments::read(at("/service-checkout")).products.empty());
    const std::vector<Product> chosen{Product{.id = 1, .name = QStringLiteral("Proofreading")}};
    EXPECT_EQ(ServiceCheckoutArguments::read(at("/service-checkout", RouteExtra::of(chosen))).products.size(), 1U);
    // No extra means an empty selection, but an extra of another kind is refused, even an empty
    // map.
    EXPECT_THROW(ServiceCheckoutArguments::read(at("/service-checkout", ArgumentMap{})), RouteArgumentError);

    Course course;
    course.id = 8;
    EXPECT_EQ(CourseDetailsArguments::read(at("/course-details", RouteExtra::of(course))).course.id, 8);
    // The course has to be the extra itself. Wrapped in a map under a key it is refused.
    EXPECT_THROW(CourseDetailsArguments::read(at("/course-details", ArgumentMap{{"course", course}})),
                 RouteArgumentError);

    // This route reads tolerantly: a bare 5 is not taken for an order id but ignored, and only the
    // map entry below supplies one.
    const OrderDetailsArguments order = OrderDetailsArguments::read(at("/order-details", RouteExtra::of(5)));
    EXPECT_EQ(order.orderId, std::nullopt);
    EXPECT_FALSE(order.order.has_value());
    EXPECT_EQ(OrderDetailsArguments::read(at("/order-details", ArgumentMap{{"order_id", 5}})).orderId, 5);
}

TEST(RouteArguments, TheProjectEditorHostsTheViewItIsGiven)
{
    QWidget editor;
    bool saved = false;
    // The callback is wrapped in std::function explicitly, because a bare lambda has a type of its
    // own and the argument is read back by its kind.
    const EditProjectArguments arguments = EditProjectArguments::read(
        at("/edit-project", ArgumentMap{{"title", QStringLiteral("Objectives")},
                                        {"child", static_cast<QWidget*>(&editor)},
                                        {"buttonText", QStringLiteral("Save")},
                                        {"onSave", std::function<void()>([&saved] { saved = true; })}}));
    EXPECT_EQ(arguments.child.data(), &editor);
    // Calling an empty std::function throws, so the test makes sure there is a callback before
    // using it.
    ASSERT_TRUE(arguments.onSave);
    arguments.onSave();
    EXPECT_TRUE(saved);
    // A title alone is not enough, so at least one of the keys left out here is required.
    EXPECT_THROW(EditProjectArguments::read(at("/edit-project", ArgumentMap{{"title", QStringLiteral("Objectives")}})),
                 RouteArgumentError);
}

TEST(RouteArguments, PublicPagesReadTheirQueryAndTheProfileWizardItsMap)
{
    // The query is decoded on reading: %2B becomes a plus sign and %40 an at sign.
    const VerifyEmailArguments verify = VerifyEmailArguments::read(at("/verify-email?email=a%2Bb%40x.org&signup_token=t1"));
    EXPECT_EQ(verify.email, "a+b@x.org");
    EXPECT_EQ(verify.signupToken, "t1");
    EXPECT_EQ(VerifyEmailArguments::kMaxResendAttempts, 3);
    // A location without a query is accepted, and the missing token reads as nullopt instead of
    // throwing.
    const VerifyEmailArguments bare = VerifyEmailArguments::read(at("/verify-email"));
    EXPECT_EQ(bare.email, "");
    EXPECT_EQ(bare.signupToken, std::nullopt);
    EXPECT_EQ(ResetPasswordArguments::read(at("/reset-password")).signupToken, "");

    EXPECT_EQ(CompleteProfileArguments::read(at("/complete-profile")).initialStep, 0);
    const auto update =
        CompleteProfileArguments::read(at("/complete-profile", ArgumentMap{{"initialStep", 2}, {"isUpdateMode", true}}));
    EXPECT_EQ(update.initialStep, 2);
    EXPECT_TRUE(update.isUpdateMode);
    // Unlike the readers above, a flag of the wrong kind does not throw here: the integer 1 is not
    // a bool, so the flag stays false.
    EXPECT_FALSE(CompleteProfileArguments::read(at("/complete-profile", ArgumentMap{{"isUpdateMode", 1}})).isUpdateMode);
    // No extra at all is fine for the wizard, but one that is present must be a map.
    EXPECT_THROW(CompleteProfileArguments::read(at("/complete-profile", RouteExtra::of(2))), RouteArgumentError);
}

} // namespace
} // namespace velmora::test
