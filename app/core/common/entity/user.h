#pragma once

#include "core/common/entity/currency.h"
#include "core/common/entity/partner.h"
#include "core/common/entity/user_context.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// The signed-in account, read from the session payload.
struct User {
    std::optional<qint64> id;
    QString name;
    bool verified = false; // the e-mail address is verified
    std::optional<Partner> partner;
    UserContext userContext;
    // The session's currencies by id, in the server's order: the last one is the user's own.
    std::vector<std::pair<qint64, Currency>> currencies;
    std::optional<QString> oauthUid;
    bool accountSetupCompleted = false;
    QString writeDate;

    // The amount in the user's currency; with no currency in the session, two decimals and no symbol.
    QString formatAmount(double amount, bool noSymbol = false) const;
    // The user's currency symbol; empty with no currency in the session.
    QString currencySymbol() const;
};

} // namespace velmora
