// A second process for the secure-store tests: reads or writes one key through the application's
// keychain store, so a test can prove that a value written by one process is there for the next, and
// see what the store does in an environment of the test's choosing (no Secret Service at all).
// Usage: secure_store_probe <service> <key> [value]. Without a value it prints the stored value;
// with one it stores it. Exit 0 when done, 1 when nothing is stored, 2 on error (on stderr).

#include "core/platform/desktop/keychain_secure_store.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// The probe's whole work as one task that never throws: QCoro::waitFor does not end its loop when the
// awaited task throws, so every failure becomes an exit code here.
QCoro::Task<int> probe(velmora::KeychainSecureStore& store, QString key, std::optional<QString> value)
{
    try {
        if (value) {
            co_await store.write(key, velmora::Secret(*value));
            co_return 0;
        }
        const auto stored = co_await store.read(key);
        if (!stored) {
            co_return 1;
        }
        std::fputs(stored->reveal().toUtf8().constData(), stdout);
        co_return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        co_return 2;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2 && arguments.size() != 3) {
        std::fprintf(stderr, "usage: secure_store_probe <service> <key> [value]\n");
        return 2;
    }
    velmora::KeychainSecureStore store(arguments.at(0));
    const std::optional<QString> value = arguments.size() == 3 ? std::optional<QString>(arguments.at(2)) : std::nullopt;
    return QCoro::waitFor(probe(store, arguments.at(1), value));
}
