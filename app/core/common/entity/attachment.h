#pragma once

#include "core/utils/secret.h"

#include <QDebug>
#include <QString>

namespace velmora {

// A file attached to a message. The access token opens the file to whoever holds it, so it is a
// Secret: the text form shows it as ***.
struct Attachment {
    qint64 id = 0;
    QString name;
    QString mimetype;
    QString type;
    bool isVoice = false;
    qint64 size = 0;
    QString checksum;
    Secret accessToken;

    friend bool operator==(const Attachment&, const Attachment&) = default;
};

QDebug operator<<(QDebug debug, const Attachment& attachment);

} // namespace velmora
