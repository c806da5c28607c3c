/*
 * Prints an attachment's fields on one line for debug output.
 */
#include "core/common/entity/attachment.h"

namespace velmora {

QDebug operator<<(QDebug debug, const Attachment& attachment)
{
    // Restores the caller's spacing and quoting on return, so nospace and noquote affect only this
    // entry and not what is streamed after it.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "AttachmentModel{id: " << attachment.id << ", name: " << attachment.name
                              << ", mimetype: " << attachment.mimetype << ", type: " << attachment.type
                              << ", isVoice: " << attachment.isVoice << ", size: " << attachment.size
                              << ", checksum: " << attachment.checksum << ", accessToken: " << attachment.accessToken
                              << "}";
    return debug;
}

} // namespace velmora
