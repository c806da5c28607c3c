#pragma once

#include <QString>

namespace velmora {

// What every feature's text table has: its language and that language's plural rule.
class TextTable {
public:
    virtual ~TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // The table's language: "en" or "fr".
    const QString& localeName() const { return localeName_; }

protected:
    explicit TextTable(QString localeName) : localeName_(std::move(localeName)) {}

    // The word for a count: `one` where the table's plural rule says one, else `other`.
    QString plural(qint64 count, const QString& one, const QString& other) const;

private:
    QString localeName_;
};

} // namespace velmora
