// Makes the stand-in's signing key that every test of a run shares (ctest runs this first): a
// 4096-bit key takes seconds to make, and the suite starts hundreds of throwaway servers. A key
// already there from an earlier run is kept when it reads back.

#include "crypto/signing_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <exception>

using velmora::standin::SigningKey;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <key file>\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        if (QFileInfo::exists(path)) {
            try {
                SigningKey::loadOrCreate(path);
                return 0;
            } catch (const std::exception& unreadable) {
                std::fprintf(stderr, "%s: %s; making a new one\n", argv[0], unreadable.what());
                QFile::remove(path);
            }
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Made under another name and then moved into place, so no test ever reads half a key.
        const QString made = path + QStringLiteral(".new");
        QFile::remove(made);
        SigningKey::loadOrCreate(made);
        if (!QFile::rename(made, path)) {
            std::fprintf(stderr, "%s: cannot move the key to %s\n", argv[0], qPrintable(path));
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
}
