/*
 * Hashes a model over the same fields its equality compares, and prints a short debug form.
 */
#include "core/common/entity/chat_llm.h"

#include <QHashFunctions>

namespace velmora {

size_t qHash(const ChatLlm& llm, size_t seed)
{
    // An absent description and an empty one are unequal, so has_value is hashed as well to tell
    // them apart; likewise for the avatar.
    return qHashMulti(seed, llm.name, llm.technicalName, llm.description.value_or(QString()),
                      llm.description.has_value(), llm.active, llm.sequence, llm.provider, llm.modelType,
                      llm.avatar.value_or(QByteArray()), llm.avatar.has_value(), llm.tokenToPointRate);
}

QDebug operator<<(QDebug debug, const ChatLlm& llm)
{
    // Restores the caller's stream settings, which nospace and noquote change.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ChatLlm(name: " << llm.name << ", technicalName: " << llm.technicalName
                              << ", provider: " << llm.provider << ", modelType: " << llm.modelType
                              << ", active: " << llm.active << ")";
    return debug;
}

} // namespace velmora
