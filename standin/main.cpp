#include "standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in ERP server for Velmora"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Loopback port."), QStringLiteral("N"),
                                        QStringLiteral("8069"));
    parser.addOption(portOption);
    parser.process(application);

    velmora::standin::StandinServer server;
    const quint16 port = server.listen(QHostAddress::LocalHost, parser.value(portOption).toUShort());
    if (port == 0) {
        std::fprintf(stderr, "velmora-standin: cannot listen on port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("velmora-standin listening on http://127.0.0.1:%u\n", port);
    std::fflush(stdout);
    return QCoreApplication::exec();
}
