// The shared views get what they need from their page: no source under core/common asks the
// process-wide locator for a service.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every line of the shared views' sources that calls sl(), as "file:line: text".
QStringList locatorCalls(const QString& folder, int& filesRead)
{
    // `sl()` or `velmora::sl()`, not a name that ends in "sl" nor a member of that name.
    static const QRegularExpression call(QStringLiteral(R"((?<![\w.>])sl\s*\(\s*\))"));
    QStringList found;
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << path + QStringLiteral(": cannot be read");
            continue;
        }
        ++filesRead;
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QString code = line.left(line.indexOf(QStringLiteral("//")));
            if (call.match(code).hasMatch()) {
                found << QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(line.trimmed());
            }
        }
    }
    return found;
}

TEST(SharedViews, NoneCallsTheProcessWideLocator)
{
    int filesRead = 0;
    const QStringList calls = locatorCalls(QStringLiteral(VELMORA_SHARED_VIEWS_DIR), filesRead);
    ASSERT_GT(filesRead, 0) << "no sources under " << VELMORA_SHARED_VIEWS_DIR;
    EXPECT_TRUE(calls.isEmpty()) << "hand the view what it needs from its page instead:\n"
                                 << calls.join(QLatin1Char('\n')).toStdString();
}

} // namespace
