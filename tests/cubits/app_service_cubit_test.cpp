/*
 * Feeds product lists to the service cubit and reads back the states it emits, and checks that a
 * new chat cubit starts in its initial state.
 */
#include "core/common/cubits/app_chat_cubit.h"
#include "core/common/cubits/app_service_cubit.h"

#include "state_recorder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

Product product(qint64 id, const QString& name)
{
    Product product;
    product.id = id;
    product.name = name;
    return product;
}

TEST(AppServiceCubit, EveryLoadedListIsEmittedEvenWhenItEqualsTheLast)
{
    AppServiceCubit cubit;
    test::StateRecorder<AppServiceState> recorded(cubit);
    EXPECT_TRUE(cubit.stateAs<AppServiceInitial>());

    const std::vector<Product> products{product(3, QStringLiteral("Proofreading")), product(5, QStringLiteral("Editing"))};
    cubit.loadProducts(products);
    // The same list a second time must still give a state. If equal states were dropped, two names
    // would be recorded here instead of three, the empty list being the other one.
    cubit.loadProducts(products);
    cubit.loadProducts({});

    ASSERT_EQ(recorded.names(),
              (QStringList{"AppServiceProductsLoaded", "AppServiceProductsLoaded", "AppServiceProductsLoaded"}));
    EXPECT_EQ(recorded.at<AppServiceProductsLoaded>(0)->products.at(1).name, "Editing");
    EXPECT_TRUE(cubit.stateAs<AppServiceProductsLoaded>()->products.empty());
}

TEST(AppChatCubit, StartsInitial)
{
    EXPECT_TRUE(AppChatCubit().stateAs<AppChatInitial>());
}

} // namespace
} // namespace velmora
