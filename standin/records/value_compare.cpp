/*
 * Compares two JSON field values, for ordering and for equality. Equality of numbers goes through
 * the ordering, so both agree that 1 equals 1.0.
 */
#include "records/value_compare.h"

#include <QString>

namespace velmora::standin {

std::partial_ordering compareValues(const Json& left, const Json& right)
{
    if (left.is_number() && right.is_number()) {
        if (left.is_number_integer() && right.is_number_integer()) {
            // Integers are not compared as doubles, which cannot tell 9007199254740992 from
            // 9007199254740993.
            return left.get<std::int64_t>() <=> right.get<std::int64_t>();
        }
        return left.get<double>() <=> right.get<double>();
    }
    if (left.is_string() && right.is_string()) {
        const auto& a = left.get_ref<const std::string&>();
        const auto& b = right.get_ref<const std::string&>();
        const int folded = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        if (folded != 0) {
            return folded <=> 0;
        }
        // Texts that differ only in case still get a fixed order: "Apple" comes before "apple".
        return a.compare(b) <=> 0;
    }
    if (left.is_boolean() && right.is_boolean()) {
        return left.get<bool>() <=> right.get<bool>();
    }
    return std::partial_ordering::unordered;
}

bool valuesEqual(const Json& left, const Json& right)
{
    if (left.is_number() && right.is_number()) {
        return compareValues(left, right) == std::partial_ordering::equivalent;
    }
    // Unlike the ordering's first step, letter case counts here at once.
    return left == right;
}

} // namespace velmora::standin
