#pragma once

// The stand-in assistant: answers a question posted in a person's assistant channel the way the real
// one does, over the bus and over time. The question's state comes back under its temporary id, a
// research run reports its progress, the answer arrives as a new message of the assistant, and the
// asker's new point balance follows.

#include "http/caller.h"
#include "json.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

class Discussions;

class Assistant : public QObject {
    Q_OBJECT
public:
    // One question to answer; everything in it was checked by the route.
    struct Request {
        Caller caller;
        Json channel;          // the stored channel
        Json question;         // the stored question
        Json tempMessageId;    // as the client sent it (null when none)
        Json agent;            // the agent's record map, or null for the chat agent's default
        std::string agentSlug; // "chat", "search", "research" or "nerith"
        std::optional<std::string> paperAction;
        std::string lang;      // the answer's language
        double pointsLeft = 0; // the balance after this request
        double cost = 0;
    };

    // `step` is the pause between two notices (tests make it short).
    Assistant(Discussions& discussions, std::chrono::milliseconds step, QObject* parent = nullptr);

    void answer(Request request);
    // The next job ends in a failure: its question is marked "failed" and no answer is posted.
    void failNextJob() { failNext_ = true; }
    // A research run stops after sending its first notice of this content (a shot of a run under
    // way) until release(), which also ends the holding.
    void holdAfter(std::string content);
    void release();

    // The path (on the server) of a picture the assistant cites.
    static QString picturePath(const std::string& name);
    // The answer to a request, as the values of the assistant's message (pictures as paths).
    static Json answerValues(const Request& request);

private:
    void runSteps(std::shared_ptr<std::vector<std::function<void()>>> steps, std::size_t next);

    Discussions& discussions_;
    std::chrono::milliseconds step_;
    bool failNext_ = false;
    std::optional<std::string> holdAfter_;
    bool holding_ = false;
    std::function<void()> held_;
};

} // namespace velmora::standin
