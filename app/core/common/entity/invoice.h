/*
 * Holds one invoice as plain data, its amounts beside the currency that formats them; the defaults
 * describe an unpaid draft.
 */
#pragma once

#include "core/common/entity/currency.h"

#include <QString>

namespace velmora {

struct Invoice {
    qint64 id = 0;
    QString name; // invoice number
    QString state = QStringLiteral("draft");
    QString date;
    QString paymentState = QStringLiteral("not_paid");
    double amountTotal = 0.0;
    double amountResidual = 0.0; // still due
    Currency currency;
};

} // namespace velmora
