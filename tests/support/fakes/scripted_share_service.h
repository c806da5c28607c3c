#pragma once

#include "core/platform/share_service.h"

#include <QList>

namespace velmora::test {

// Records every share request; the first `failures` of them fail with "share unavailable N".
class ScriptedShareService final : public ShareService {
public:
    QCoro::Task<Result<ShareOutcome>> share(QWidget*, ShareRequest request) override
    {
        requests.append(request);
        if (requests.size() <= failures) {
            co_return fail(FailureKind::Unexpected, QStringLiteral("share unavailable %1").arg(requests.size()));
        }
        co_return ShareOutcome::shared;
    }

    QList<ShareRequest> requests;
    qsizetype failures = 0;
};

} // namespace velmora::test
