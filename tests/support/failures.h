#pragma once

// Failures in tests: what a task threw, and the sentence a screen would show for it.

#include "core/error/exceptions.h"
#include "core/error/failure_text.h"
#include "l10n/app_localizations.h"

#include "async.h"

#include <ostream>

namespace velmora {

inline void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << describe(failure).toStdString();
}

namespace test {

// What the task threw, as the failure it stands for; "(returned)" as an unexpected failure when it
// finished without throwing.
template <class T>
Failure failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return failureFrom(std::current_exception());
    }
    return Failure{FailureKind::Unexpected, QStringLiteral("(returned)")};
}

// The English sentence a screen shows for the failure.
inline QString shownText(const Failure& failure)
{
    return failureText(failure, *lookupAppLocalizations(u"en"));
}

} // namespace test
} // namespace velmora
