#pragma once

#include <QString>

#include <vector>

namespace velmora {

// How amounts of one currency are written.
struct Currency {
    QString symbol;
    QString position = QStringLiteral("before"); // "before" or "after" the number
    std::vector<int> digits{3, 2};               // precision pair; the second entry is the number of decimals

    // The amount with en_US grouping and the currency's decimals; unless numberOnly, with the symbol after it
    // when the position is "after", before it otherwise.
    QString format(double amount, bool numberOnly = false) const;
};

} // namespace velmora
