#pragma once

#include "core/common/widgets/live_texts.h"

namespace velmora::test {

// A text that reads the same in every language: a sample title for a view under test.
inline LocalizedText fixedText(QString text)
{
    return [text = std::move(text)](const AppLocalizations&) { return text; };
}

} // namespace velmora::test
