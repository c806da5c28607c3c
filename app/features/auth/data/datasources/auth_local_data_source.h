#pragma once

#include "core/data/base_local_data_source_impl.h"

#include <memory>

namespace velmora {

// The account feature's cache in "authBox": the reference lists, which belong to no one and outlive
// sign-out. Each list is kept whole under its slug, with the slug's policy keys beside it.
class AuthLocalDataSource : public virtual BaseLocalDataSource {
public:
    static constexpr auto kCountries = "countries";
    static constexpr auto kPrograms = "programs";
};

class AuthLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public AuthLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;
};

} // namespace velmora
