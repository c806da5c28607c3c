#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

// A message the stand-in "sent". It has no mail server: each message is kept in memory for tests and
// written as a text file into the outbox folder (inside the owner-only data folder), where a person
// running the stand-in reads their codes.
struct SentMail {
    std::string to;
    std::string subject;
    std::string body;
    std::string code; // the code the message carries, if any
};

class MailOutbox {
public:
    explicit MailOutbox(QString folder) : folder_(std::move(folder)) {}

    void send(const SentMail& mail);
    // The latest message to the address (compared without letter case).
    std::optional<SentMail> latestTo(const std::string& address) const;

private:
    QString folder_;
    std::vector<SentMail> sent_;
};

} // namespace velmora::standin
