/*
 * Builds JSON records whose ids point at one another, so that code joining them has something to
 * find. A message names its channel in res_id and thread, its author as partner 2 or 7, sometimes
 * attachment 311, and, for an answer, the message before it. Nothing is kept between calls except
 * one constant answer text: the ids passed in decide what varies, so the caller must put matching
 * channels, partners and attachments in the same store.
 */
#include "discussion_samples.h"

#include <string>

namespace velmora::bench {

Json channelRecord(qint64 id, const char* type, bool bot)
{
    // The uuid ends in ten fixed characters followed by 10 + id, so id 1 ends in 11 and id 2 in
    // 12. Ids 0 to 89 add two digits and keep the last group at the twelve characters of a UUID;
    // id 90 would add a third.
    return Json{{"id", id}, {"uuid", "b7e3c1d2-5a4f-4e8b-9c0d-1f2e3a4b5c" + std::to_string(10 + id)},
                {"allow_public_upload", false}, {"anonymous_country", false}, {"anonymous_name", false},
                {"authorizedGroupFullName", false}, {"avatarCacheKey", "20261201100003"}, {"channel_type", type},
                {"create_uid", 2}, {"custom_channel_name", false}, {"custom_notifications", false},
                {"defaultDisplayMode", false}, {"description", "Conversation"}, {"fetchChannelInfoState", "fetched"},
                {"from_message_id", false}, {"group_based_subscription", false}, {"is_editable", false},
                {"is_pinned", true}, {"last_interest_dt", "2026-12-01 10:00:03"}, {"memberCount", 2},
                {"message_needaction_counter", 0}, {"message_needaction_counter_bus_id", 0}, {"mute_until_dt", false},
                {"name", bot ? "Ovik" : "Research Methods Circle"}, {"parent_channel_id", false}, {"is_locked", false},
                {"is_bot", bot}, {"support_type", false}, {"is_support", false}, {"user_subchannel_uuid", false},
                {"write_date", "2026-12-01 10:00:03"}, {"messages", Json::array()}, {"members", Json::array()}};
}

// Messages find their author by this id, so a store needs partners 2 (answers) and 7 (questions).
// Email and userId hold false rather than text or a number.
Json partnerRecord(qint64 id, const char* name)
{
    return Json{{"id", id}, {"name", name}, {"email", false}, {"active", true}, {"im_status", "offline"},
                {"isInternalUser", false}, {"is_company", false}, {"userId", false}, {"write_date", "2026-11-30 08:15:02"}};
}

Json messageRecord(qint64 id, qint64 channelId)
{
    // Static, so the text is built once and copied into each answer. The doubled backslashes are
    // C++ escapes: the string itself holds single ones.
    static const std::string answer =
        "## Choosing a sample size\n\nFor a proportion $p$ estimated with a margin of error $e$:\n\n"
        "$$n_0 = \\frac{z_{1-\\alpha/2}^2 \\, p(1-p)}{e^2}$$\n\nWith $p = 0.5$, $e = 0.05$ and 95 % confidence this "
        "gives $n_0 \\approx 385$. For a finite population of size $N$ correct it, then plan for non-response [1].";
    // Odd ids are answers, even ids questions. Id 1000 is a question by partner 7 with the PDF and
    // no parent; 1001 is an answer by partner 2 whose parent is 1000. Starting at an even id and
    // counting up by one therefore gives every answer its parent. Ids ending in 0 are even, so the
    // PDF is always on a question.
    const bool fromAssistant = id % 2 == 1;
    Json message{{"id", id}, {"body", fromAssistant ? answer : "<p>How many people should I survey?</p>"},
                 {"date", "2026-12-01 10:00:00"}, {"create_date", "2026-12-01 10:00:00"},
                 {"write_date", "2026-12-01 10:00:03"}, {"message_type", "comment"}, {"model", "discuss.channel"},
                 {"res_id", channelId}, {"thread", {{"id", channelId}, {"model", "discuss.channel"}}},
                 {"author", {{"id", fromAssistant ? 2 : 7}, {"type", "partner"}}},
                 {"attachment_ids", id % 10 == 0 ? Json::array({311}) : Json::array()},
                 {"parentMessage", fromAssistant ? Json(id - 1) : Json(false)}, {"pinned_at", false},
                 {"reactions", Json::array()}, {"research_points", fromAssistant ? Json(5.0) : Json(nullptr)},
                 {"agent_type_id", false}, {"follow_up_questions", Json::array({"How do I handle non-response?"})},
                 {"state", "done"}};
    // Questions have no sources or articles keys at all, not empty lists.
    if (fromAssistant) {
        message["sources"] = Json::array({Json{{"id", 1}, {"title", "Sample size calculation for surveys"},
                                               {"url", "https://stats.example.org/sample-size"},
                                               {"image_urls", Json::array({"http://127.0.0.1:8069/assistant/pictures/a.png"})}}});
        message["articles"] = Json::array({Json{{"id", 5001}, {"title", "Response rates in web surveys"},
                                                {"abstract", "A meta-analysis of 112 web surveys of students."},
                                                {"authors", "L. Moreau, K. Osei"}, {"published_date", "2022-09-20"},
                                                {"journal", "Survey Methodology"}, {"url", "https://doi.example.org/x"},
                                                {"references", Json::array()}, {"keywords", Json::array()},
                                                {"points_required", 2.5}, {"state", "locked"},
                                                {"quality_tier", "premium"}, {"image_urls", Json::array()}}});
    }
    return message;
}

Json attachmentRecords()
{
    // Id 311 must stay equal to the one messageRecord puts in attachment_ids.
    return Json::array({Json{{"id", 311}, {"name", "literature-review.pdf"}, {"mimetype", "application/pdf"},
                                                   {"type", "binary"}, {"isVoice", false}, {"size", 482133},
                                                   {"checksum", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b"},
                                                   {"access_token", "c2f1e0d3-6b7a-4f7e"}}});
}

} // namespace velmora::bench
