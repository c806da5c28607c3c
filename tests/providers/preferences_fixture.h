#pragma once

#include "core/common/providers/preferences.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::test {

// Points the preferences store at a fresh file of a temporary folder for each test.
class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        Preferences::useFile(file());
    }
    void TearDown() override { Preferences::useFile({}); }

    QString file() const { return folder_.filePath(QStringLiteral("preferences.ini")); }

    // Writes the file as another process (or an older version) left it.
    void writeFile(const QByteArray& ini) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ini);
    }

    QByteArray fileContents() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // A path under a regular file: nothing can be written there, whatever the user's rights.
    QString unwritableFile() const
    {
        const QString blocker = folder_.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("not a folder");
        }
        return blocker + QStringLiteral("/preferences.ini");
    }

private:
    QTemporaryDir folder_;
};

} // namespace velmora::test
