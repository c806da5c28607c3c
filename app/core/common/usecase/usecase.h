#pragma once

#include "core/error/failure.h"

#include <QCoro/QCoroTask>

namespace velmora {

// One operation of the domain layer. Parameters are taken by value: the coroutine outlives the caller's frame.
template <class Params, class T>
class UseCase {
public:
    virtual ~UseCase() = default;
    virtual QCoro::Task<Result<T>> call(Params params) = 0;
};

// The parameter object of use cases without input.
struct NoParams {
    friend bool operator==(const NoParams&, const NoParams&) = default;
};

} // namespace velmora
