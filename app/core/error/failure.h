#pragma once

#include <QString>

#include <expected>

namespace velmora {

// The failure side of every repository and use-case result.
struct Failure {
    QString message;

    friend bool operator==(const Failure&, const Failure&) = default;
};

template <class T>
using Result = std::expected<T, Failure>;

inline std::unexpected<Failure> fail(QString message)
{
    return std::unexpected<Failure>(Failure{std::move(message)});
}

} // namespace velmora
