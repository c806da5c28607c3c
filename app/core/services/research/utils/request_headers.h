#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

namespace velmora {

// The headers of one request, in order. Names compare without regard to letter case, as HTTP's do.
// There is deliberately no way to print them: they carry the bearer token.
class RequestHeaders {
public:
    using Header = std::pair<QByteArray, QByteArray>;

    RequestHeaders() = default;
    RequestHeaders(std::initializer_list<Header> headers);

    // Sets the header, replacing one of the same name.
    void set(const QByteArray& name, const QByteArray& value);
    void remove(const QByteArray& name);
    bool contains(const QByteArray& name) const;
    // The value of the header, empty when it is not set.
    QByteArray value(const QByteArray& name) const;

    // Sets every header of `other` over these.
    void merge(const RequestHeaders& other);

    const std::vector<Header>& all() const { return headers_; }

private:
    std::vector<Header>::iterator find(const QByteArray& name);
    std::vector<Header>::const_iterator find(const QByteArray& name) const;

    std::vector<Header> headers_;
};

} // namespace velmora
