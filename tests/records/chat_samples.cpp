/*
 * Builds sample JSON records for chat and billing, each from a raw text parsed anew on every call.
 * Small records are assigned into larger ones: message() nests a question inside its answer,
 * channel() embeds that message twice, config() takes llm(), and usage() takes a transaction and a
 * package. No state is shared, so a caller may change the value it gets without affecting another
 * test. Several ids and names repeat across the records and have to be changed together.
 */
#include "chat_samples.h"

namespace velmora::test::samples {

// The person's record id is 7 but the userId is 12; the channel's create_uid of 12 matches the
// userId, not the id.
Json author()
{
    return Json::parse(R"({
        "active": true, "email": "amara.okafor@example.org", "id": 7, "im_status": "online",
        "isInternalUser": false, "is_company": false, "name": "Amara Okafor", "userId": 12,
        "write_date": "2026-11-30 08:15:02"
    })");
}

// The name and email recur as text in messageWith(), in record_name and email_from, so a change
// here needs the same change there.
Json assistantAuthor()
{
    return Json::parse(R"({
        "active": true, "email": "ovik@velmora.example", "id": 2, "im_status": "bot",
        "isInternalUser": true, "is_company": false, "name": "Ovik", "userId": 1,
        "write_date": "2026-10-02 12:00:00"
    })");
}

// The id 311 also stands in the attachment_ids list of messageWith(), which pairs the id with this
// full record.
Json attachment()
{
    return Json::parse(R"({
        "id": 311, "name": "literature-review.pdf", "mimetype": "application/pdf", "type": "binary",
        "isVoice": false, "size": 482133, "checksum": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b",
        "access_token": "c2f1e0d3-6b7a-4f7e-9d1c-0a5e8b7c6d5f"
    })");
}

Json source()
{
    return Json::parse(R"({
        "id": 1, "title": "Adapting coastal cities to sea-level rise",
        "url": "https://www.example.org/coastal-adaptation",
        "image_urls": ["https://www.example.org/img/coast.JPG", "https://www.example.org/img/map.png"]
    })");
}

// The references and keywords are lists of maps, each with a single key, not lists of plain texts.
Json article()
{
    return Json::parse(R"({
        "id": 5012, "title": "Managed retreat and coastal flood risk",
        "abstract": "We compare managed retreat with hard defences across 40 coastal cities.",
        "authors": "M. Diallo, S. Chen", "published_date": "2024-06-12", "journal": "Coastal Studies Review",
        "url": "https://doi.example.org/10.1000/csr.2024.118", "full_text_url": "https://example.org/csr-118.pdf",
        "references": [{"citation": "Nguyen, T. (2021). Flood defences. Coastal Engineering, 4(2), 1-19."}],
        "keywords": [{"keyword": "sea-level rise"}, {"keyword": "managed retreat"}],
        "points_required": 2.5, "state": "locked", "quality_tier": "premium",
        "image_urls": ["https://example.org/csr-118/figure-1.png"]
    })");
}

Json agent()
{
    return Json::parse(R"({
        "id": 3, "name": "Research", "sequence": 3, "slug": "research",
        "description": "Writes a cited research report."
    })");
}

namespace {

// A message in its full form; the parent is given by the caller.
Json messageWith(qint64 id, const Json& author, Json parent)
{
    // The text names every key in its final order, with null or an empty list where a nested
    // record goes. The assignments below then replace values in place; a key left out here would
    // be added at the end and change the order in the dumped text. The backslashes are JSON
    // escapes, since a raw string passes them on to the parser.
    Json message = Json::parse(R"({
        "id": 0, "attachment_ids": [311], "attachments": [], "author": null,
        "body": "Here are the strongest sources on managed retreat.",
        "create_date": "2026-12-01 10:00:00", "date": "2026-12-01 10:00:00", "default_subject": "Coastal adaptation",
        "email_from": "\"Ovik\" <ovik@velmora.example>", "is_discussion": true, "is_note": false,
        "linkPreviews": [], "message_type": "comment", "model": "discuss.channel", "notifications": [],
        "parentMessage": null, "pinned_at": false, "rating_id": false, "reactions": [{"content": "👍", "count": 1}],
        "needaction": true, "recipients": [], "record_name": "Ovik", "res_id": 58, "scheduledDatetime": false,
        "subject": "Sources", "subtype_description": "Discussions", "write_date": "2026-12-01 10:00:03",
        "research_points": 12.5, "purchase_points": false, "agent_type_id": null, "sources": [], "articles": [],
        "follow_up_questions": ["Which cities tried managed retreat?", "What does it cost?"],
        "report": "## Findings\nManaged retreat lowers long-run flood losses.", "state": "done",
        "job_uuid": "4f1c7e2a-0d3b-4c55-9a61-2b7f0e9d8c41"
    })");
    message["id"] = id;
    message["attachments"] = Json::array({attachment()});
    message["author"] = author;
    // The parent can hold a whole message of its own, so it is moved in, not copied.
    message["parentMessage"] = std::move(parent);
    // Despite its name the key holds the full agent map, not the id 3.
    message["agent_type_id"] = agent();
    message["sources"] = Json::array({source()});
    message["articles"] = Json::array({article()});
    return message;
}

} // namespace

Json message()
{
    // The null parent ends the chain: answer 4211 holds question 4210, which holds nothing
    // further.
    Json question = messageWith(4210, author(), nullptr);
    question["body"] = "What do we know about managed retreat?";
    // Clearing these three keys gives one sample both the filled and the empty forms. Keys not
    // overwritten, such as the attachments, stay as messageWith() set them.
    question["agent_type_id"] = nullptr;
    question["sources"] = Json::array();
    question["articles"] = Json::array();
    return messageWith(4211, assistantAuthor(), std::move(question));
}

Json channel()
{
    // The id 58 is also the res_id of the messages, and memberCount has to agree with the two
    // members added below.
    Json channel = Json::parse(R"({
        "id": 58, "uuid": "b7e3c1d2-5a4f-4e8b-9c0d-1f2e3a4b5c6d", "allow_public_upload": false,
        "anonymous_country": false, "anonymous_name": false, "authorizedGroupFullName": "Research / User",
        "avatarCacheKey": "20261201100003", "channel_type": "chat", "create_uid": 12,
        "custom_channel_name": false, "custom_notifications": false, "defaultDisplayMode": false,
        "description": "Conversation with Ovik", "fetchChannelInfoState": "fetched", "from_message_id": false,
        "group_based_subscription": false, "is_editable": true, "is_pinned": true,
        "last_interest_dt": "2026-12-01 10:00:03", "memberCount": 2, "message_needaction_counter": 1,
        "message_needaction_counter_bus_id": 1896, "mute_until_dt": false, "name": "Ovik",
        "parent_channel_id": false, "parentChannel": null, "members": [], "messages": [], "last_message": null,
        "is_locked": false, "is_bot": true, "messages_loaded": true, "support_type": null, "is_support": false,
        "user_subchannel_uuid": null
    })");
    channel["members"] = Json::array({author(), assistantAuthor()});
    // Only the answer is listed; the question is reached through its parentMessage.
    channel["messages"] = Json::array({message()});
    channel["last_message"] = message();
    return channel;
}

Json llm()
{
    return Json::parse(R"({
        "name": "Corvid Large", "technical_name": "corvid-large", "description": "Careful long-form writing.",
        "active": true, "sequence": 20, "provider": "corvid", "model_type": "advanced",
        "avatar": "iVBORw0KGgo=", "token_to_point_rate": 0.002
    })");
}

Json config()
{
    Json config = Json::parse(R"({
        "partner_id": 9, "llm_id": null, "web_search_enabled": false, "report_type": "detailed_report",
        "report_source": "hybrid", "report_tone": "analytical", "report_citation_style": "MLA",
        "language": "french"
    })");
    config["llm_id"] = llm();
    return config;
}

Json package()
{
    return Json::parse(R"({
        "id": 2, "name": "Pro", "slug": "pro_monthly", "rank": 2, "description": "For regular research.",
        "research_points": 500.0, "actual_price": 25.0, "offered_price": 20.0, "discount_percent": 20.0,
        "feature_ids": [{"id": 1, "name": "Deep research reports"}, {"id": 2, "name": "Paper finder"}]
    })");
}

Json transaction()
{
    return Json::parse(R"({
        "id": 41, "subscription_id": 7, "points": 25, "reason": "Chat usage", "transaction_type": "decreased",
        "create_date": "2026-11-30 09:12:44"
    })");
}

// Against transaction(), the ids 41 and 7 become texts, 25 becomes 25.0, and the date gains a T
// and milliseconds; the other values are equal.
Json writtenTransaction()
{
    return Json::parse(R"({
        "id": "41", "subscription_id": "7", "points": 25.0, "reason": "Chat usage", "transaction_type": "decreased",
        "create_date": "2026-11-30T09:12:44.000"
    })");
}

Json usage()
{
    Json usage =
        Json::parse(R"({"points": 120.5, "history_ids": [], "research_points_total": 500.0, "package": null})");
    // The history takes the written form, so its ids and dates are already as the cache holds
    // them.
    usage["history_ids"] = Json::array({writtenTransaction()});
    usage["package"] = package();
    return usage;
}

Json configuration()
{
    return Json::parse(R"({"id": 4, "key": "package", "value": "pro_monthly"})");
}

} // namespace velmora::test::samples
