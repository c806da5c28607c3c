/*
 * Fills an empty record store with demo channels, messages and files, the messages dated backwards
 * from one reading of the store's clock. Helpers build each conversation in memory, oldest message
 * first; the seeding function then sets pins and attachment ids by index and hands the list to
 * postMany. Assistant conversations take one more pass after posting, because an answer can point
 * to its question only once that question has an id. Partners and channels are made before the
 * messages that name them, all in one store transaction.
 */
#include "discuss/seed_discussions.h"

#include "discuss/assistant.h"
#include "discuss/assistant_answers.h"
#include "discuss/discussions.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"
#include "server_context.h"
#include "storage/sqlite_database.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace velmora::standin {

namespace {

// Dates of the conversations, counted back from the moment of seeding.
class Timeline {
public:
    explicit Timeline(const RecordStore& store)
        : now_(QDateTime::fromString(QString::fromStdString(store.now()), QStringLiteral("yyyy-MM-dd HH:mm:ss")))
    {
        // fromString gives a local time; setTimeZone keeps its digits and reads them as UTC.
        // Without it, a span across a local daylight saving change would come out an hour off.
        now_.setTimeZone(QTimeZone::utc());
    }

    std::string minutesAgo(qint64 minutes) const
    {
        // The pattern is the one parsed above, so seeded dates look like those of store.now().
        // With the clock at 12:00:00, 90 minutes give 10:30:00 of the same day.
        return now_.addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    }

private:
    QDateTime now_;
};

// Takes plain text: it is escaped before the paragraph tags go round it, so HTML passed here would
// show its tags. All three dates are the seeded one, not the moment of seeding.
Json personMessage(const std::string& text, const std::string& date, RecordId author)
{
    return Json{{"body", "<p>" + QString::fromStdString(text).toHtmlEscaped().toStdString() + "</p>"},
                {"date", date},
                {"create_date", date},
                {"write_date", date},
                {"author", {{"id", author}, {"type", "partner"}}}};
}

// Makes a new partner at each call without looking for one of the same name or email; the channel
// check in seedDemoDiscussions is what prevents a second set.
RecordId partnerNamed(RecordStore& store, const std::string& name, const std::string& email)
{
    return store.create("res.partner", {{"name", name}, {"email", email}});
}

// An attachment of a message seeded with it.
RecordId seededFile(Discussions& discussions, RecordId channel, RecordId author, const std::string& name,
                    const QByteArray& bytes)
{
    const Json attachment = discussions.upload(channel, author, name, bytes);
    return member(attachment, "id").get<RecordId>();
}

// Questions and answers of an assistant channel, `pairs` of them, the newest `minutesApart` before now.
std::vector<Json> assistantConversation(Discussions& discussions, const Timeline& time, RecordId person,
                                        RecordId assistant, int messages, qint64 spanMinutes, const std::string& lang,
                                        const Json& agents)
{
    static const std::array<const char*, 8> english = {
        "How should I choose the sample size for my student survey?",
        "What do we know about managed retreat from rising seas?",
        "How do I structure the literature review of my thesis?",
        "Can you explain the finite population correction?",
        "Which adaptation options work best for coastal cities?",
        "How many studies should a systematic review include?",
        "What response rate can I expect from an online survey?",
        "How do I compute a pooled effect size?"};
    static const std::array<const char*, 4> french = {
        "Comment choisir la taille de mon échantillon ?", "Que sait-on du repli stratégique face à la mer ?",
        "Comment structurer la revue de littérature de ma thèse ?", "Quel taux de réponse attendre d'une enquête en ligne ?"};
    std::vector<Json> conversation;
    conversation.reserve(std::size_t(messages));
    // Minutes between neighbouring messages: 120 messages over 8640 minutes give 72. The division
    // rounds down, so a long conversation can end well before now: 10000 messages over 86400
    // minutes give 8, and the last question lies 86400 - 9998 * 8 = 6416 minutes back. The inner
    // max prevents a division by zero, the outer one a gap of 0.
    const qint64 gap = std::max<qint64>(1, spanMinutes / std::max(1, messages));
    // i counts messages and i / 2 counts pairs. An odd count loses its last message (5 makes two
    // pairs), so a conversation that is not empty ends with an answer.
    for (int i = 0; i + 1 < messages; i += 2) {
        // In a French conversation pairs 0, 3, 6, 9 and so on are French. Modulo 4 these run 0, 3,
        // 2, 1, so all four French questions come up.
        const bool inFrench = lang.starts_with("fr") && (i / 2) % 3 == 0;
        const std::string question = inFrench ? french[std::size_t(i / 2) % french.size()]
                                              : english[std::size_t(i / 2) % english.size()];
        // Each question is two gaps later than the one before: with 120 messages over 8640 minutes
        // the first is 8640 minutes old, the second 8496, the last 144.
        const qint64 ago = spanMinutes - qint64(i) * gap;
        conversation.push_back(personMessage(question, time.minutesAgo(ago), person));
        Assistant::Request request;
        request.question = Json{{"body", question}};
        // Repeats every four pairs: chat, research, search, chat. The cost below follows from the
        // slug, so a new slug needs its own case there or it costs 1.
        request.agentSlug = (i / 2) % 4 == 1 ? "research" : (i / 2) % 4 == 2 ? "search" : "chat";
        request.lang = inFrench ? "fr_FR" : "en_US";
        request.cost = request.agentSlug == "research" ? 25.0 : request.agentSlug == "search" ? 5.0 : 1.0;
        for (const Json& agent : agents) {
            if (member(agent, "slug") == request.agentSlug) {
                request.agent = agent;
            }
        }
        Json answer = Assistant::answerValues(request);
        answer.erase("parentMessage"); // linked once the question has its id
        // Half a gap after the question, but at least one minute, so the answer falls between its
        // question and the next one even when the gap is 1. With a gap of 72 the first answer is
        // 8604 minutes old.
        const std::string date = time.minutesAgo(ago - std::max<qint64>(1, gap / 2));
        answer["date"] = date;
        answer["create_date"] = date;
        answer["write_date"] = date;
        answer["author"] = Json{{"id", assistant}, {"type", "partner"}};
        conversation.push_back(std::move(answer));
    }
    (void)discussions;
    return conversation;
}

// Posts the conversation and links every answer to the question before it.
void postAssistantConversation(Discussions& discussions, RecordId channel, std::vector<Json> messages)
{
    discussions.postMany(channel, std::move(messages));
    const int count = discussions.messageCount(channel);
    // The pages come newest first; link within each page walked oldest first.
    std::optional<RecordId> before;
    int seen = 0;
    while (seen < count) {
        // The first page starts at the newest message, later ones below the oldest id already
        // seen. Keep the limit even: the posted list holds whole pairs and ends with an answer, so
        // a full page ends with a question. An odd limit would split a pair between two pages, and
        // the loop below links only within one.
        auto page = discussions.page(channel, {.limit = 200, .before = before});
        if (page.empty()) {
            break;
        }
        seen += int(page.size());
        before = member(page.back(), "id").get<RecordId>();
        // Newest first puts a question right after its answer, at i + 1. The last message of the
        // page has no such neighbour, so the loop stops before it.
        for (std::size_t i = 0; i + 1 < page.size(); ++i) {
            const Json& answer = page[i];
            // Either field is enough to tell an answer; personMessage sets neither, so questions
            // are passed over.
            if (member(answer, "agent_type_id").is_object() || member(answer, "research_points").is_number()) {
                const RecordId question = member(page[i + 1], "id").get<RecordId>();
                // json_set changes this one key of the stored JSON, adding it when missing, and
                // leaves the rest of the message as it was posted.
                discussions.context().database.run(
                    "UPDATE discuss_messages SET data = json_set(data, '$.parentMessage', ?1) WHERE id = ?2", question,
                    member(answer, "id").get<RecordId>());
            }
        }
    }
}

struct Line {
    int speaker; // index into the channel's people
    const char* text;
};

std::vector<Json> peopleConversation(const Timeline& time, const std::vector<RecordId>& people,
                                     const std::vector<Line>& lines, int messages, qint64 spanMinutes)
{
    std::vector<Json> conversation;
    const qint64 gap = std::max<qint64>(1, spanMinutes / std::max(1, messages));
    for (int i = 0; i < messages; ++i) {
        const Line& line = lines[std::size_t(i) % lines.size()];
        conversation.push_back(personMessage(line.text, time.minutesAgo(spanMinutes - qint64(i) * gap),
                                             people[std::size_t(line.speaker) % people.size()]));
    }
    return conversation;
}

// Reduces the stored agents to one language: a name or description kept as an object of
// translations gives its en_US entry, a plain value passes unchanged. French conversations use the
// same list.
Json agentsOf(const RecordStore& store)
{
    Json agents = Json::array();
    for (const Json& agent : store.all("research.agent_type")) {
        const auto english = [&](const char* key) {
            const Json& value = member(agent, key);
            return value.is_object() ? member(value, "en_US") : value;
        };
        agents.push_back({{"id", member(agent, "id")},
                          {"name", english("name")},
                          {"sequence", member(agent, "sequence")},
                          {"slug", member(agent, "slug")},
                          {"description", english("description")}});
    }
    return agents;
}

} // namespace

// louis may be 0: the direct chat, his support channel and the long conversation are then left
// out, and so is he from the member lists.
void seedDemoDiscussions(Discussions& discussions, RecordId amara, RecordId louis, int longChannelMessages)
{
    RecordStore& store = discussions.context().records;
    // A single existing channel of whatever kind counts as a finished seeding, so changes to the
    // scripts below show only in a fresh store.
    if (amara == 0 || !store.all("discuss.channel").empty()) {
        return;
    }
    const Timeline time(store);
    const Json agents = agentsOf(store);
    // The check above asks only whether a channel exists, so a seeding written by halves would
    // pass for a whole one at the next start; hence one transaction round everything.
    store.transaction([&] {
        const RecordId assistant = discussions.assistantPartner();
        const RecordId chloe = partnerNamed(store, "Chloé Bernard", "chloe.bernard@univ-example.fr");
        const RecordId kwame = partnerNamed(store, "Kwame Mensah", "kwame.mensah@example.edu");
        const RecordId nadia = partnerNamed(store, "Nadia Haddad (Velmora Support)", "support@velmora.test");

        // Amara's assistant conversation over the last six days.
        const RecordId amaraBot = discussions.createChannel(
            {{"name", "Ovik"}, {"channel_type", "chat"}, {"is_bot", true}, {"description", "Your research assistant"}},
            {amara, assistant});
        // The pins below use places 116 and 117, the question and answer of pair 58, since even
        // places hold questions and odd ones answers. Fewer than 118 messages would put them
        // outside the list.
        auto amaraQuestions = assistantConversation(discussions, time, amara, assistant, 120, 6 * 24 * 60, "en_US", agents);
        // A question and its answer she pinned to keep them at hand.
        amaraQuestions[116]["pinned_at"] = amaraQuestions[116]["date"];
        amaraQuestions[117]["pinned_at"] = amaraQuestions[117]["date"];
        postAssistantConversation(discussions, amaraBot, std::move(amaraQuestions));

        // A group channel with four people, a pinned announcement, replies and a shared PDF.
        std::vector<RecordId> circle{amara, louis == 0 ? kwame : louis, chloe, kwame};
        // Without louis, kwame holds the second place as well as the fourth, so speakers 0 to 3 of
        // the script stay valid and chloe remains number 2.
        const RecordId group = discussions.createChannel(
            {{"name", "Research Methods Circle"},
             {"channel_type", "channel"},
             {"description", "Weekly reading group on research methods"},
             {"avatar_128", demo::picture(QColor(0x0E, 0xA5, 0xE9), QColor(0x1B, 0x4F, 0x9C), 128, 128)}},
            circle);
        const std::vector<Line> groupLines = {
            {2, "Welcome back everyone! This week we read the chapter on sampling designs."},
            {0, "Thanks Chloé. I struggled with the difference between cluster and stratified sampling."},
            {3, "Stratified: you sample inside every group. Cluster: you sample whole groups."},
            {1, "Merci Kwame, c'est beaucoup plus clair."},
            {2, "Next session: bring one paper that uses a mixed-methods design."},
            {0, "I found a good one on coastal adaptation, I'll share the PDF."},
            {3, "Does anyone know a free tool for reference management?"},
            {1, "Zotero marche très bien, avec le module pour le traitement de texte."},
            {2, "Reminder: the meeting moves to Thursday 18:00 UTC."},
            {0, "Could we also talk about how to write the limitations section?"},
        };
        auto groupMessages = peopleConversation(time, circle, groupLines, 80, 7 * 24 * 60);
        groupMessages[0]["pinned_at"] = groupMessages[0]["date"];
        // pdfDocument gives Base64 text, decoded here because seededFile takes raw bytes. The file
        // goes to message 5, the line where amara offers the PDF, so she is its author too.
        const RecordId pdf = seededFile(discussions, group, amara, "coastal-adaptation-mixed-methods.pdf",
                                        QByteArray::fromBase64(QByteArray::fromStdString(
                                            demo::pdfDocument("Coastal adaptation: a mixed-methods study"))));
        groupMessages[5]["attachment_ids"] = Json::array({pdf});
        discussions.postMany(group, std::move(groupMessages));
        // The file is uploaded first so that the message can carry its id; message_id is set once
        // the message is posted.
        store.write("ir.attachment", {pdf}, {{"message_id", true}});

        // A direct chat between the two demo people, with a picture and a text file.
        if (louis != 0) {
            const RecordId direct = discussions.createChannel({{"name", ""}, {"channel_type", "chat"}}, {amara, louis});
            const std::vector<Line> directLines = {
                {0, "Hi Louis! Did you get the survey draft?"},
                {1, "Oui, je l'ai lu hier soir. Question 7 is a bit long."},
                {0, "Good point, I'll split it in two."},
                {1, "Here is the chart from the pilot."},
                {0, "Looks great. Can you send the codebook too?"},
                {1, "Voilà, it's the text file."},
            };
            // 30 messages play the six lines five times; places 3 and 5 are the first chart and
            // codebook lines, where those files go. The albums reach place 22 and the corrected
            // message is 24, so the count must stay above 24.
            auto directMessages = peopleConversation(time, {amara, louis}, directLines, 30, 5 * 24 * 60);
            const RecordId chart = seededFile(
                discussions, direct, louis, "pilot-chart.png",
                QByteArray::fromBase64(QByteArray::fromStdString(demo::picture(QColor(0x05, 0x96, 0x69), QColor(0x7C, 0x3A, 0xED), 320, 200))));
            const RecordId codebook = seededFile(discussions, direct, louis, "codebook.txt",
                                                 QByteArray("q1\tage in years\nq2\tyear of study\nq3\tfield of study\n"));
            directMessages[3]["attachment_ids"] = Json::array({chart});
            directMessages[5]["attachment_ids"] = Json::array({codebook});
            std::vector<RecordId> seeded{chart, codebook};
            // Albums of Louis's field photos (1, 3, 10 and 12 pictures of several sizes), one picture
            // that fails once before it loads, and one of Amara's own.
            const auto album = [&](std::size_t message, RecordId author, int pictures, const char* stem) {
                // Collects the ids twice: for the message, and in `seeded` for the write after
                // posting. The assignment to attachment_ids replaces earlier files, so give each
                // album a message of its own, before directMessages is moved away.
                Json ids = Json::array();
                for (int i = 0; i < pictures; ++i) {
                    // The hue moves 47 degrees per picture, so neighbours differ, and the modulo
                    // keeps it on the colour circle: i = 9 on message 11 gives 423 + 143 = 566, so
                    // 206.
                    const QColor from = QColor::fromHsv((i * 47 + int(message) * 13) % 360, 150, 210);
                    // Widths cycle through 240, 400, 560 and 720, heights through 320, 460 and
                    // 180. Cycles of 4 and 3 repeat together only after 12 pictures, so even the
                    // largest album has no two of the same size.
                    const int width = 240 + (i % 4) * 160;
                    const int height = 180 + ((i + 1) % 3) * 140;
                    const RecordId id = seededFile(
                        discussions, direct, author, std::string(stem) + "-" + std::to_string(i + 1) + ".png",
                        QByteArray::fromBase64(QByteArray::fromStdString(demo::picture(from, from.darker(170), width, height))));
                    ids.push_back(id);
                    seeded.push_back(id);
                }
                directMessages[message]["attachment_ids"] = ids;
                return ids;
            };
            album(7, louis, 1, "field-site");
            album(9, louis, 3, "survey-board");
            album(11, louis, 10, "transect");
            album(13, louis, 12, "sample-jar");
            const Json flaky = album(15, louis, 1, "scanned-consent-form");
            album(16, amara, 1, "my-notes");
            album(18, louis, 2, "interview-notes");
            album(20, louis, 4, "coding-frame");
            album(22, louis, 6, "site-visit");
            // A message its author corrected afterwards, as the server marks it.
            directMessages[24]["body"] = "<p>The pilot starts on Monday, not Tuesday.</p>"
                                         "<span class=\"o-mail-Message-edited\"></span>";
            // front() needs the album to hold at least one picture; with a count of 0 the list
            // would be empty.
            store.write("ir.attachment", {flaky.front().get<RecordId>()}, {{"fails_next_load", true}});
            discussions.postMany(direct, std::move(directMessages));
            store.write("ir.attachment", seeded, {{"message_id", true}});
        }

        // The support channel and each person's own sub-channel with the support team.
        std::vector<RecordId> supportMembers{amara, nadia};
        if (louis != 0) {
            supportMembers.insert(supportMembers.begin() + 1, louis);
        }
        // Made before the personal support channels, which store its id as their
        // parent_channel_id.
        const RecordId support = discussions.createChannel({{"name", "Velmora Support"},
                                                            {"uuid", kSupportChannelUuid},
                                                            {"channel_type", "channel"},
                                                            {"is_support", true},
                                                            {"support_type", "customer"},
                                                            {"description", "Questions about your account, plan or orders"}},
                                                           supportMembers);
        discussions.postMany(support, {personMessage("Welcome to Velmora Support! Write to us any time.",
                                                     time.minutesAgo(20 * 24 * 60), nadia)});

        // The announcements channel: news from the team to everyone.
        std::vector<RecordId> everyone{amara, nadia};
        if (louis != 0) {
            everyone.insert(everyone.begin() + 1, louis);
        }
        const RecordId announcements = discussions.createChannel({{"name", "Velmora Announcements"},
                                                                  {"uuid", kAnnouncementsChannelUuid},
                                                                  {"channel_type", "channel"},
                                                                  {"is_support", true},
                                                                  {"support_type", "announcement"},
                                                                  {"description", "News and updates from the Velmora team"}},
                                                                 everyone);
        discussions.postMany(
            announcements,
            {personMessage("Welcome to Velmora! Your research points now refill on the first day of each month, "
                           "and unused points carry over for one month.",
                           time.minutesAgo(14 * 24 * 60), nadia),
             personMessage("New this week: the paper finder reads the full text of open-access articles, so its "
                           "summaries now quote methods and results, not only abstracts.",
                           time.minutesAgo(3 * 24 * 60), nadia)});

        const std::vector<Line> supportLines = {
            {0, "Hello, my points did not update after I bought the Pro package."},
            {1, "Hello Amara, thank you for writing. Could you tell me the order number?"},
            {0, "It is S00031."},
            {1, "Thank you, the points are now on your account. Sorry for the wait!"},
        };
        const RecordId amaraSupport = discussions.createChannel(
            {{"name", "Velmora Support - Amara Ndiaye"}, {"channel_type", "channel"}, {"parent_channel_id", support},
             {"support_type", "customer"}},
            {amara, nadia});
        // The four lines play three times, one message every 4320 / 12 = 360 minutes, the last 360
        // minutes back.
        discussions.postMany(amaraSupport, peopleConversation(time, {amara, nadia}, supportLines, 12, 3 * 24 * 60));
        if (louis != 0) {
            const RecordId louisSupport = discussions.createChannel(
                {{"name", "Velmora Support - Louis Martin"}, {"channel_type", "channel"}, {"parent_channel_id", support},
                 {"support_type", "customer"}},
                {louis, nadia});
            discussions.postMany(louisSupport, peopleConversation(time, {louis, nadia},
                                                                  {{0, "Bonjour, comment vérifier mon adresse e-mail ?"},
                                                                   {1, "Bonjour Louis, le code vous a été envoyé par e-mail."}},
                                                                  4, 2 * 24 * 60));

            // The second person's long assistant conversation, for measuring large channels.
            if (longChannelMessages > 0) {
                // A count of 0 leaves this channel out. With fr_FR every third question is French,
                // starting with the first.
                const RecordId louisBot = discussions.createChannel(
                    {{"name", "Ovik"}, {"channel_type", "chat"}, {"is_bot", true}, {"description", "Your research assistant"}},
                    {louis, assistant});
                postAssistantConversation(discussions, louisBot,
                                          assistantConversation(discussions, time, louis, assistant, longChannelMessages,
                                                                60 * 24 * 60, "fr_FR", agents));
            }
        }

        // A group nobody has written in yet.
        std::vector<RecordId> writers{amara, chloe};
        // The order is amara, louis, chloe; without louis the group has two members.
        if (louis != 0) {
            writers.insert(writers.begin() + 1, louis);
        }
        discussions.createChannel({{"name", "Thesis Writing Group"},
                                   {"channel_type", "channel"},
                                   {"description", "Drafts, deadlines and feedback on our theses"}},
                                  writers);
    });
}

} // namespace velmora::standin
