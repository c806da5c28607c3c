#pragma once

// Readable GoogleTest output for Qt values. Every test source takes it through the tests' precompiled header.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* out)
{
    *out << '[';
    for (qsizetype i = 0; i < value.size(); ++i) {
        *out << (i ? ", " : "") << '"' << value[i].toStdString() << '"';
    }
    *out << ']';
}
