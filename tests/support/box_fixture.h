#pragma once

#include "core/data/box_names.h"
#include "core/data/box_store.h"

#include "async.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace velmora::test {

// A real box store in a fresh temporary folder.
class BoxFixture : public ::testing::Test {
protected:
    std::shared_ptr<Box> openBox(const QString& name = BoxNames::library)
    {
        auto opened = await(store->openBox(name));
        EXPECT_TRUE(opened) << opened.error().message.toStdString();
        return opened ? *opened : nullptr;
    }

    // Drops the store and its boxes, closing their files.
    void closeStore() { store = std::make_unique<BoxStore>(folder.path()); }

    QTemporaryDir folder;
    std::unique_ptr<BoxStore> store = std::make_unique<BoxStore>(folder.path());
};

inline const Json kAbsent = "<absent>";

// What the box holds under the key: the value, kAbsent, or the failure's text.
inline Json held(Box& box, const QString& key)
{
    const auto value = await(box.get(key));
    if (!value) {
        return "<failed: " + value.error().message.toStdString() + ">";
    }
    return value->value_or(kAbsent);
}

// Another program's connection to a box file: it can hold the write lock or look at the file directly.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~OtherConnection() { sqlite3_close_v2(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Stores the text under the key as it stands, as a damaged or tampered file would hold it.
    bool storeText(const QString& key, const QByteArray& text)
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray keyText = key.toUtf8();
        bool stored = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1,
                                         &statement, nullptr)
                == SQLITE_OK
            && sqlite3_bind_text(statement, 1, keyText.constData(), int(keyText.size()), SQLITE_STATIC) == SQLITE_OK
            && sqlite3_bind_text64(statement, 2, text.constData(), sqlite3_uint64(text.size()), SQLITE_STATIC,
                                   SQLITE_UTF8)
                == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return stored;
    }

    QString firstText(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

// While alive, files are checked as an unprivileged user's even when the tests run as root, so a
// read-only folder is read-only for the code under test.
class ActAsUnprivilegedUser {
public:
    ActAsUnprivilegedUser() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}
    ~ActAsUnprivilegedUser()
    {
        if (switched_) {
            [[maybe_unused]] const int restored = seteuid(0);
        }
    }
    ActAsUnprivilegedUser(const ActAsUnprivilegedUser&) = delete;
    ActAsUnprivilegedUser& operator=(const ActAsUnprivilegedUser&) = delete;

private:
    bool switched_;
};

} // namespace velmora::test
