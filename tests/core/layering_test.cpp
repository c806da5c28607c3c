// The shared code stands below the features: nothing under app/core includes a feature's header, so
// a feature's screen, route or service is added without touching core.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Layering, NothingInCoreIncludesAFeature)
{
    const QString core = QStringLiteral(VELMORA_APP_SOURCE_DIR "/core");
    const QRegularExpression featureInclude(QStringLiteral(R"(^\s*#\s*include\s*["<]features/)"),
                                            QRegularExpression::MultilineOption);
    int scanned = 0;
    QStringList offenders;
    QDirIterator files(core, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++scanned;
        if (featureInclude.match(QString::fromUtf8(file.readAll())).hasMatch()) {
            offenders << file.fileName().mid(core.size() + 1);
        }
    }
    EXPECT_GT(scanned, 100) << "the core sources were found";
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace velmora
