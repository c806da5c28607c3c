#pragma once

#include "core/error/failure.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace velmora {

// Reads the text of a configuration asset: one `KEY=VALUE` setting per line.
//
// - Blank lines and lines whose first non-blank character is "#" are skipped.
// - A key is letters, digits and underscores, not starting with a digit; blanks around the key and
//   around the value are dropped.
// - A value may be wrapped in double or single quotes, which keep its blanks (and a "#"); nothing is
//   escaped inside them, and nothing but blanks may follow the closing quote.
// - An unquoted value is taken as written: "#" inside it is part of the value (addresses have one).
//
// Anything else fails the whole text, naming the line: a line without "=", an invalid or repeated
// key, an unclosed quote, text after a closing quote, or bytes that are not UTF-8. A deployment with
// a typo stops at start-up instead of running with a half-read configuration.
Result<QHash<QString, QString>> parseEnv(QByteArrayView text);

// Reads and parses the asset at `path`. A missing, unreadable or empty file is a failure.
Result<QHash<QString, QString>> readEnvFile(const QString& path);

} // namespace velmora
