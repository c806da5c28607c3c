#pragma once

#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

namespace velmora {

// What is handed to the desktop's share options.
struct ShareRequest {
    QString text;
    // A subject line for the programs that take one (mail); none when empty.
    QString subject;
    // Local files shared with the text.
    QStringList files;
    // The files' MIME types, one per file; empty lets the desktop guess them.
    QStringList mimeTypes;

    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

// How a share ended that did not fail.
enum class ShareOutcome {
    shared,    // the person chose where it went
    dismissed, // the person closed the share options: not a failure
};

// Hands a text and files to the desktop's share options, over the window `parent` sits in. A request
// that cannot be carried out (a file that is not there) is a failure.
class ShareService {
public:
    virtual ~ShareService() = default;

    virtual QCoro::Task<Result<ShareOutcome>> share(QWidget* parent, ShareRequest request) = 0;
};

} // namespace velmora
