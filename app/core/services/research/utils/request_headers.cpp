/*
 * Keeps headers in a plain list searched from the front. Both constructor and merge go through
 * set(), which is what keeps each name unique whatever its letter case.
 */
#include "core/services/research/utils/request_headers.h"

#include <algorithm>

namespace velmora {

namespace {
bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

std::vector<RequestHeaders::Header>::iterator RequestHeaders::find(const QByteArray& name)
{
    return std::find_if(headers_.begin(), headers_.end(), [&](const Header& h) { return sameName(h.first, name); });
}

std::vector<RequestHeaders::Header>::const_iterator RequestHeaders::find(const QByteArray& name) const
{
    return std::find_if(headers_.cbegin(), headers_.cend(), [&](const Header& h) { return sameName(h.first, name); });
}

// A name given twice keeps its first position and takes the last value.
RequestHeaders::RequestHeaders(std::initializer_list<Header> headers)
{
    for (const auto& [name, value] : headers) {
        set(name, value);
    }
}

void RequestHeaders::set(const QByteArray& name, const QByteArray& value)
{
    // The replacement stays in place but takes the new spelling: setting "origin" over "Origin"
    // leaves one entry, named "origin".
    if (auto it = find(name); it != headers_.end()) {
        *it = {name, value};
    } else {
        headers_.emplace_back(name, value);
    }
}

void RequestHeaders::remove(const QByteArray& name)
{
    std::erase_if(headers_, [&](const Header& h) { return sameName(h.first, name); });
}

bool RequestHeaders::contains(const QByteArray& name) const
{
    return find(name) != headers_.cend();
}

// An empty result can also mean a header set to an empty value; contains() tells the two apart.
QByteArray RequestHeaders::value(const QByteArray& name) const
{
    const auto it = find(name);
    return it == headers_.cend() ? QByteArray() : it->second;
}

void RequestHeaders::merge(const RequestHeaders& other)
{
    for (const auto& [name, value] : other.headers_) {
        set(name, value);
    }
}

} // namespace velmora
