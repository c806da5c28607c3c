#pragma once

#include <QString>

namespace velmora::BoxNames {

// The box of each cached feature, opened by the feature's module at start-up.
inline const QString auth = QStringLiteral("authBox");
inline const QString chat = QStringLiteral("chatBox");
inline const QString library = QStringLiteral("libraryBox");
inline const QString notification = QStringLiteral("notificationBox");
inline const QString payment = QStringLiteral("paymentBox");
inline const QString project = QStringLiteral("projectBox");
inline const QString service = QStringLiteral("serviceBox");

} // namespace velmora::BoxNames
