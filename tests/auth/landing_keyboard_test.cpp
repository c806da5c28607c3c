// The landing page with the keyboard: Tab meets its entries in the order they are drawn.

#include "core/common/widgets/v_elevated_button.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/widgets/google_button.h"

#include "account_pages_bed.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Walks the focus chain instead of sending key presses, and notes the two entries in the order
// they are met. Other widgets may lie between them without failing the test.
TEST(LandingKeyboard, TabReachesGoogleBeforeTheEmailEntry)
{
    test::AccountPagesBed bed;
    ASSERT_TRUE(bed.showAt(QStringLiteral("/")));
    auto* landing = bed.page<GetStartedPage>();
    ASSERT_NE(landing, nullptr);
    auto* google = landing->findChild<GoogleButton*>();
    auto* email = landing->findChild<VElevatedButton*>(QStringLiteral("continueWithEmail"));
    ASSERT_TRUE(google && email);
    std::vector<QWidget*> stops;
    // The chain is a ring, so the walk starts behind the page and ends when it comes back to it.
    for (QWidget* at = landing->nextInFocusChain(); at != landing; at = at->nextInFocusChain()) {
        if (at == google || at == email) {
            stops.push_back(at);
        }
    }
    EXPECT_EQ(stops, (std::vector<QWidget*>{google, email}));
}

} // namespace
} // namespace velmora
