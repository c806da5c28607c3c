#pragma once

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <optional>

namespace velmora {

// A language model the user can choose for reports.
struct ChatLlm {
    QString name;
    QString technicalName;
    std::optional<QString> description;
    bool active = true;
    qint64 sequence = 10;
    QString provider;
    QString modelType = QStringLiteral("basic");
    std::optional<QByteArray> avatar; // the model's logo image
    double tokenToPointRate = 0.001;  // research points charged per token

    // Equal models hold equal values; a NaN rate is never equal.
    friend bool operator==(const ChatLlm&, const ChatLlm&) = default;
};

size_t qHash(const ChatLlm& llm, size_t seed = 0);

QDebug operator<<(QDebug debug, const ChatLlm& llm);

} // namespace velmora
