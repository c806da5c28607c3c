#pragma once

#include <QtGlobal>

// The size accessor through which sizes are written. It leaves the number as it is: sizes are
// logical pixels. Sizes that grow with the window use design units instead (design_scale.h).
namespace velmora::ResponsiveNum {

constexpr qreal rsp(qreal number) noexcept
{
    return number;
}

} // namespace velmora::ResponsiveNum
