/*
 * Plays out a prepared answer to a question as a timed series of bus frames. answer() queues
 * closures without running them, and runSteps() then runs one per timer tick: progress state,
 * research notices where they apply, the posted answer, and the remaining points. Closures run
 * after answer() has returned, so they hold copies of the request's data, while Discussions and
 * the bus must outlive this object. A hold or a planned failure, kept in members, changes how a
 * series goes.
 */
#include "discuss/assistant.h"

#include "bus/bus_hub.h"
#include "discuss/assistant_answers.h"
#include "discuss/discussions.h"
#include "server_context.h"

#include <QTimer>

#include <cctype>
#include <QUuid>

#include <utility>

namespace velmora::standin {

namespace {

const QString kPicturePrefix = QStringLiteral("/assistant/pictures/");

// The report arrives in pieces, one per paragraph, as it is written.
std::vector<std::string> paragraphsOf(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\n\n", start);
        // Each piece keeps its trailing blank line, so the pieces joined together give the text
        // back: "a\n\nb" becomes "a\n\n" and "b". A text that ends in a blank line adds no empty
        // piece.
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    return pieces;
}

std::string slugOf(const std::string& url)
{
    std::string slug;
    for (const char c : url.substr(url.rfind('/') + 1)) {
        slug += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '-';
    }
    return slug.empty() ? std::string("source") : slug;
}

} // namespace

Assistant::Assistant(Discussions& discussions, std::chrono::milliseconds step, QObject* parent)
    : QObject(parent), discussions_(discussions), step_(step)
{
}

QString Assistant::picturePath(const std::string& name)
{
    return kPicturePrefix + QString::fromStdString(name) + QStringLiteral(".png");
}

namespace {

std::string pictureUrl(const std::string& name)
{
    return Assistant::picturePath(name).toStdString();
}

} // namespace

// Builds the values of the answer message. The same question and language are looked up here and
// in answer(), so the posted text agrees with the report streamed before it.
Json Assistant::answerValues(const Request& request)
{
    const std::string questionText = member(request.question, "body").is_string()
        ? member(request.question, "body").get<std::string>()
        : std::string();
    const AssistantAnswer& answer = answerFor(questionText, request.lang);
    // Must stay the same condition as researching in answer(); otherwise papers would come without
    // research notices, or notices without papers.
    const bool withPapers = request.agentSlug == "nerith" || request.agentSlug == "research" || request.paperAction;
    Json sources = Json::array();
    // The "chat" agent gets an empty source list, yet a paper action still gives it articles.
    if (request.agentSlug != "chat") {
        int id = 1;
        for (const AnswerSource& source : answer.sources) {
            const std::string slug = slugOf(source.url);
            sources.push_back({{"id", id++},
                               {"title", source.title},
                               {"url", source.url},
                               {"image_urls", Json::array({pictureUrl(slug + "-1"), pictureUrl(slug + "-2")})}});
        }
    }
    Json articles = Json::array();
    if (withPapers) {
        for (std::size_t index = 0; index < answer.papers.size(); ++index) {
            const AnswerPaper& paper = answer.papers[index];
            articles.push_back({{"id", paperIdOf(answer, index, request.lang)},
                                {"title", paper.title},
                                {"abstract", paper.abstract},
                                {"authors", paper.authors},
                                {"published_date", paper.publishedDate},
                                {"journal", paper.journal},
                                {"url", "https://doi.example.org/" + paper.doi},
                                {"full_text_url", false},
                                {"references", Json::array()},
                                {"keywords", Json::array({{{"keyword", answer.topic}}})},
                                {"points_required", 2.5},
                                {"state", "locked"},
                                {"quality_tier", paper.qualityTier},
                                {"image_urls", Json::array({pictureUrl(slugOf(paper.doi) + "-figure")})}});
        }
    }
    // Fields without a value carry false rather than null, as with the agent and the report here.
    return Json{{"body", answer.markdown},
                {"message_type", "comment"},
                {"parentMessage", member(request.question, "id")},
                {"research_points", request.cost},
                {"agent_type_id", request.agent.is_object() ? request.agent : Json(false)},
                {"sources", sources},
                {"articles", articles},
                {"follow_up_questions", answer.followUps},
                {"report", request.agentSlug == "research" ? Json(answer.markdown) : Json(false)},
                {"state", "done"},
                {"job_uuid", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}};
}

// Needs a numeric id in both the channel and the question; the conversion throws otherwise. The
// first step also waits for the timer, so no frame goes out before this method returns.
void Assistant::answer(Request request)
{
    // Shared, because each timer callback keeps the list alive for the next one.
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    const Json channel = request.channel;
    const RecordId channelId = member(channel, "id").get<RecordId>();
    const RecordId questionId = member(request.question, "id").get<RecordId>();
    const RecordId asker = request.caller.partnerId;
    Discussions& discussions = discussions_;
    BusHub& bus = discussions_.context().bus;
    const auto state = [&discussions, channel, channelId, questionId, temp = request.tempMessageId](const char* status) {
        discussions.tellMembers(channel, "mail.record/update_state",
                                {{"message_id", questionId}, {"temp_message_id", temp}, {"status", status},
                                 {"channel_id", channelId}});
    };
    steps->push_back([state] { state("in_progress"); });
    // The exchange clears the flag, so one request fails and the next runs normally. This series
    // ends after "failed": no answer is posted and no points update is sent.
    if (std::exchange(failNext_, false)) {
        steps->push_back([this, state, questionId] {
            discussions_.writeMessage(questionId, {{"state", "failed"}});
            state("failed");
        });
        runSteps(std::move(steps), 0);
        return;
    }

    const bool researching = request.agentSlug == "research" || request.agentSlug == "nerith" || request.paperAction;
    if (researching) {
        const std::string questionText = member(request.question, "body").is_string()
            ? member(request.question, "body").get<std::string>()
            : std::string();
        const AssistantAnswer& answer = answerFor(questionText, request.lang);
        const auto log = [this, &bus, asker, channelId](Json notice) {
            notice["channel_id"] = channelId;
            // The notice that matches is still sent; the series stops after it. Once set, holding_
            // stays true until release(), whatever later notices contain. As paragraphs share the
            // content "writing_report", holding on that stops after the first one.
            holding_ = holding_ || (holdAfter_ && notice["content"] == *holdAfter_);
            bus.sendToPartner(asker, "research/logs", notice);
        };
        steps->push_back([log, answer] {
            log({{"type", "logs"}, {"content", "starting_research"},
                 {"output", "🔎 Starting the research task for '" + answer.topic + "'..."}, {"metadata", nullptr}});
        });
        for (const std::string& query : answer.subQueries) {
            steps->push_back([log, query] {
                log({{"type", "logs"}, {"content", "running_subquery_research"},
                     {"output", "🔍 Running research for '" + query + "'..."}, {"metadata", query}});
            });
        }
        for (const AnswerSource& source : answer.sources) {
            steps->push_back([log, url = source.url] {
                log({{"type", "logs"}, {"content", "added_source_url"},
                     {"output", "✅ Added source url to research: " + url}, {"metadata", url}});
            });
        }
        Json pictures = Json::array();
        for (const AnswerSource& source : answer.sources) {
            // Uses the same "-1" name as the first picture of each source in answerValues(), so
            // the notice and the final message show the same image.
            pictures.push_back(discussions_.publicUrl(pictureUrl(slugOf(source.url) + "-1")));
        }
        steps->push_back([log, pictures] {
            log({{"type", "logs"}, {"content", "scraping_images"},
                 {"output", "🖼️ Selected " + std::to_string(pictures.size()) + " new images from the sources"},
                 {"metadata", pictures}});
        });
        // The search is over: what follows is the report.
        steps->push_back([log] {
            log({{"type", "logs"}, {"content", "research_step_finalized"}, {"output", "🧭 Research step finalized"},
                 {"metadata", nullptr}});
        });
        for (const std::string& piece : paragraphsOf(answer.markdown)) {
            steps->push_back([log, piece] {
                log({{"type", "report"}, {"content", "writing_report"}, {"output", piece}, {"metadata", nullptr}});
            });
        }
        steps->push_back([log] {
            log({{"type", "logs"}, {"content", "report_written"}, {"output", "📝 Report written"}, {"metadata", nullptr}});
        });
    }

    // The answer is posted before the question is marked done, and the question is read again
    // afterwards so that the frame carries its new state. "done" goes out last, when members have
    // already been sent the answer.
    steps->push_back([this, request, state, channelId, questionId] {
        const Json written = discussions_.post(channelId, discussions_.assistantPartner(), answerValues(request));
        discussions_.writeMessage(questionId, {{"state", "done"}});
        const auto question = discussions_.message(questionId);
        std::vector<Json> messages{written};
        if (question) {
            messages.push_back(*question);
        }
        for (const RecordId partner : Discussions::membersOf(request.channel)) {
            // The data is built anew for each member, since store() takes the viewer it is meant
            // for.
            Caller viewer;
            viewer.partnerId = partner;
            discussions_.context().bus.sendToPartner(
                partner, "discuss.channel/new_message",
                {{"id", channelId}, {"data", discussions_.store(viewer, {}, messages)}});
        }
        state("done");
    });
    steps->push_back([&bus, asker, left = request.pointsLeft] {
        bus.sendToPartner(asker, "research/points_update", {{"points", left}});
    });
    runSteps(std::move(steps), 0);
}

// Runs one step per delay and schedules the next from inside the callback, so steps never overlap
// and keep their order. The timer is bound to this object, so destroying it ends the series.
void Assistant::runSteps(std::shared_ptr<std::vector<std::function<void()>>> steps, std::size_t next)
{
    if (next >= steps->size()) {
        return;
    }
    QTimer::singleShot(step_, this, [this, steps, next] {
        (*steps)[next]();
        // Checked after the step, because the step itself may have set the hold. The saved closure
        // goes on at next + 1, so the notice that caused the hold is not sent twice.
        if (holding_) {
            held_ = [this, steps, next] { runSteps(steps, next + 1); };
            return;
        }
        runSteps(steps, next + 1);
    });
}

// Takes effect when a later research notice has exactly this content. A series without research
// notices runs through unheld.
void Assistant::holdAfter(std::string content)
{
    holdAfter_ = std::move(content);
}

void Assistant::release()
{
    holdAfter_.reset();
    holding_ = false;
    // held_ is emptied before the call, so a second release() resumes nothing. The hold is cleared
    // first as well, or the series would stop again after its next step. Called before a hold has
    // begun, this just cancels the request for one.
    if (auto resume = std::exchange(held_, {})) {
        resume();
    }
}

} // namespace velmora::standin
