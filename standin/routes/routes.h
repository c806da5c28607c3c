#pragma once

// The route families of the stand-in, one file each. StandinServer registers them all at start.

namespace velmora::standin {

class Accounts;
class Assistant;
class Discussions;
class RouteTable;
class Scholarships;
class UserNotifications;
struct ServerContext;

// "auth/signin", "auth/signup", "auth/oauth_signin", "auth/refresh-token".
void registerAuthSessionRoutes(RouteTable& routes, Accounts& accounts);
// "auth/account-exist", "auth/send-verification-code", "auth/verify-account", "auth/reset-password".
void registerAuthCodeRoutes(RouteTable& routes, Accounts& accounts);
// "auth/profile", "auth/profile-update", "auth/change-password" (signed).
void registerAuthProfileRoutes(RouteTable& routes, Accounts& accounts);
// "file/word-count" (multipart): keeps the uploaded documents and counts their words.
void registerUploadRoutes(RouteTable& routes, ServerContext& context);
// GET /api/content/<model>/<id>/<field>: files and pictures of the records the caller may read.
void registerContentRoutes(RouteTable& routes, ServerContext& context);
// The test OAuth provider: GET /oauth/authorize and POST /oauth/token.
void registerOauthRoutes(RouteTable& routes, Accounts& accounts);
// "dataset/call_kw" (the generic record call), "configurations" (the caller's server settings) and
// "chat/completion" (the assistant's one-shot answer), all signed.
void registerRecordRoutes(RouteTable& routes, ServerContext& context);
// "project/project-create", "project/project-update", "project/task-create", "project/task-update",
// "project/mark-milestone-complete" (signed): the writes of the caller's own research project.
void registerProjectRoutes(RouteTable& routes, ServerContext& context);
// The discussions: "mail/data", "discuss/channel/messages", "mail/message/post", "mail/attachment/upload",
// "discuss/channel/notify_typing", "discuss/channel/pinned_messages", "discuss/channel/fetch" and
// "chat/config/update" (all signed, each bound to the channels the caller is a member of), and the
// assistant's pictures.
void registerDiscussRoutes(RouteTable& routes, Discussions& discussions, Assistant& assistant);
// "website-slides/scholarship-countries" and "website-slides/scholarship-subscribe" (signed): the
// countries of the scholarship alerts and the caller's subscription to them.
void registerScholarshipRoutes(RouteTable& routes, Scholarships& scholarships);

// "mail/notifications" (signed): a page of the caller's own notifications, newest first, bounded by
// message ids ("before", "after", "around"); the domain may narrow it, never widen it to somebody else.
void registerNotificationRoutes(RouteTable& routes, UserNotifications& notifications);

} // namespace velmora::standin
