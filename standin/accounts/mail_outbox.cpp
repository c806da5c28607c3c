/*
 * Stands in for mail delivery by keeping each message in memory and writing it to a text file of
 * its own.
 */
#include "accounts/mail_outbox.h"

#include "standin_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace velmora::standin {

void MailOutbox::send(const SentMail& mail)
{
    // Kept before any file work, so latestTo finds the message even when the folder cannot be
    // written.
    sent_.push_back(mail);
    if (!QDir().mkpath(folder_)) {
        qCWarning(lcStandin).noquote() << "[Standin] cannot create the outbox folder";
        return;
    }
    // The count already includes this message, so the first ends in "-1"; it tells apart mails
    // sent within the same millisecond.
    const QString name = QStringLiteral("%1-%2.txt")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                             .arg(sent_.size());
    QFile file(QDir(folder_).filePath(name));
    // NewOnly refuses to overwrite an existing file, and only the owner may read it, since the
    // body shows the code.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qCWarning(lcStandin).noquote() << "[Standin] cannot write to the outbox folder";
        return;
    }
    file.write(QByteArray::fromStdString("To: " + mail.to + "\nSubject: " + mail.subject + "\n\n" + mail.body + "\n"));
    qCInfo(lcStandin).noquote() << "[Standin] mail written to the outbox:" << name;
}

std::optional<SentMail> MailOutbox::latestTo(const std::string& address) const
{
    const QString wanted = QString::fromStdString(address).trimmed();
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
        if (QString::fromStdString(it->to).compare(wanted, Qt::CaseInsensitive) == 0) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace velmora::standin
