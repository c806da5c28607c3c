// A second process for the secure-store tests: reads one key through the application's keychain store
// and prints its value, so a test can prove that a value written by one process is there for the next.
// Usage: secure_store_probe <service> <key>; exit 0 and the value, 1 when nothing is stored, 2 on error.

#include "core/platform/desktop/keychain_secure_store.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: secure_store_probe <service> <key>\n");
        return 2;
    }
    velmora::KeychainSecureStore store(QString::fromUtf8(argv[1]));
    try {
        const auto value = QCoro::waitFor(store.read(QString::fromUtf8(argv[2])));
        if (!value) {
            return 1;
        }
        std::fputs(value->reveal().toUtf8().constData(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
