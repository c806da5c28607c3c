#include "server_options.h"
#include "standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <exception>

namespace {

using velmora::standin::ServerOptions;
using velmora::standin::StandinServer;

int writePublicKey(const QByteArray& pem, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pem) < 0) {
        std::fprintf(stderr, "velmora-standin: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Set before the options are built: the default data folder, AppDataLocation, is derived from
    // the application name.
    QCoreApplication::setApplicationName(QStringLiteral("velmora-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in ERP server for Velmora"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Loopback port (0 picks a free one)."), QStringLiteral("N"),
                                        QStringLiteral("8069"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("Data folder (database, signing key, sent mail)."), QStringLiteral("DIR"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Database name the sign-in routes accept."),
                                      QStringLiteral("NAME"), QStringLiteral("velmora"));
    const QCommandLineOption printKeyOption(QStringLiteral("print-public-key"),
                                            QStringLiteral("Print the token signing public key (PEM) and exit."));
    const QCommandLineOption writeKeyOption(QStringLiteral("write-public-key"),
                                            QStringLiteral("Write the token signing public key (PEM) and exit."),
                                            QStringLiteral("PATH"));
    parser.addOptions({portOption, dataOption, dbOption, printKeyOption, writeKeyOption});
    // Prints the help or an option error and ends the process by itself, so the code below runs
    // only with options the parser accepted.
    parser.process(application);

    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    // Checked before the cast to quint16 below, where 65536 would wrap to 0 and pick a free port.
    if (!portValid || port > 65535) {
        std::fprintf(stderr, "velmora-standin: invalid port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }

    ServerOptions options;
    options.dataDir = parser.value(dataOption);
    options.dbName = parser.value(dbOption).toStdString();
    try {
        // When both key options are given, this one wins and no key file is written.
        if (parser.isSet(printKeyOption)) {
            std::fputs(StandinServer::loadSigningKey(options).publicKeyPem().constData(), stdout);
            return 0;
        }
        if (parser.isSet(writeKeyOption)) {
            return writePublicKey(StandinServer::loadSigningKey(options).publicKeyPem(), parser.value(writeKeyOption));
        }
        StandinServer server(options);
        // Port 0 picks a free port: the line names the one actually listened on.
        const quint16 listening = server.listen(QHostAddress::LocalHost, quint16(port));
        if (listening == 0) {
            std::fprintf(stderr, "velmora-standin: cannot listen on port %u\n", port);
            return 1;
        }
        std::printf("velmora-standin listening on http://127.0.0.1:%u (data: %s)\n", unsigned(listening),
                    qPrintable(QDir::toNativeSeparators(server.options().dataDir)));
        // Stdout is usually buffered in blocks when it goes to a pipe, and exec does not return
        // while the server runs: without the flush, a program waiting for this line might not see
        // it.
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-standin: %s\n", error.what());
        return 1;
    }
}
