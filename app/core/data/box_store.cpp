#include "core/data/box_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace velmora {

namespace {

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

// Box names come from code, but a name is part of a path: letters, digits and underscores only.
bool isValidName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(name).hasMatch();
}

Result<void> prepareFolder(const QString& folder)
{
    // Made owner-only from the start, so there is no moment when others could look in.
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo::exists(path)
        && (!QDir().mkpath(QFileInfo(path).absolutePath()) || !QDir().mkdir(path, kOwnerOnly))) {
        return fail(FailureKind::Cache, QStringLiteral("Cannot create the box folder %1").arg(folder));
    }
    if ((QFile::permissions(folder) & kOthers) && !QFile::setPermissions(folder, kOwnerOnly)) {
        qCWarning(lcBoxStore).noquote() << "[BoxStore] Cannot limit the box folder" << folder << "to its owner";
    }
    return {};
}

} // namespace

QString BoxStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

BoxStore::BoxStore(QString folder) : folder_(std::move(folder)) {}

QCoro::Task<Result<std::shared_ptr<Box>>> BoxStore::openBox(QString name, BoxContent content, int formatVersion)
{
    const auto personal = personal_;
    // Once personal, always: sign-out empties it whoever opened it first.
    const auto markPersonal = [personal, content](const QString& opened) {
        if (content == BoxContent::Personal
            && std::find(personal->cbegin(), personal->cend(), opened) == personal->cend()) {
            personal->push_back(opened);
        }
    };
    if (auto open = openedBox(name)) {
        markPersonal(name);
        co_return open;
    }
    if (!isValidName(name)) {
        co_return fail(FailureKind::Cache, QStringLiteral("Invalid box name \"%1\"").arg(name));
    }
    if (auto prepared = prepareFolder(folder_); !prepared) {
        co_return std::unexpected(prepared.error());
    }
    const auto boxes = boxes_;
    auto opened = co_await Box::open(name, filePath(name), formatVersion);
    if (!opened) {
        co_return opened;
    }
    markPersonal(name);
    // A second call for the same name that finished first wins; this file handle is dropped.
    // A copy: QCoro moves from an lvalue given to co_return when its type differs from the result's.
    co_return std::shared_ptr<Box>(boxes->try_emplace(name, std::move(*opened)).first->second);
}

QString BoxStore::filePath(const QString& name) const
{
    return QDir(folder_).filePath(name + QStringLiteral(".box"));
}

std::shared_ptr<Box> BoxStore::openedBox(const QString& name) const
{
    const auto it = boxes_->find(name);
    return it == boxes_->end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Box>> BoxStore::personalBoxes() const
{
    std::vector<std::shared_ptr<Box>> boxes;
    for (const QString& name : *personal_) {
        if (auto box = openedBox(name)) {
            boxes.push_back(std::move(box));
        }
    }
    return boxes;
}

bool BoxStore::deleteSetAsideCopies(const QString& name) const
{
    const QDir folder(folder_);
    const QString prefix = name + QStringLiteral(".box") + QLatin1String(kSetAsideSuffix);
    bool deleted = true;
    for (const QString& file : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(folder.filePath(file))) {
            qCWarning(lcBoxStore).noquote() << "[BoxStore] Cannot delete" << file;
            deleted = false;
        }
    }
    return deleted;
}

} // namespace velmora
