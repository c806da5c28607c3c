#pragma once

// What each route that takes arguments reads from its location or its argument object, in the
// manner the route table gives it. A route's page is made from these values and nothing else.

#include "core/common/entity/article.h"
#include "core/common/entity/course.h"
#include "core/common/entity/invoice.h"
#include "core/common/entity/order.h"
#include "core/common/entity/product.h"
#include "core/common/entity/project_milestone.h"
#include "core/common/entity/video.h"
#include "core/common/enums/agent_types.h"
#include "core/route/route_extra.h"
#include "core/route/router_state.h"

#include <QPointer>
#include <chrono>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

// "/verify-email": the query's "email" and "signup_token", and the fixed resend settings.
struct VerifyEmailArguments {
    static constexpr int kMaxResendAttempts = 3;
    static constexpr std::chrono::seconds kBaseWaitingTime{30};
    static constexpr double kWaitingTimeMultiplier = 2.0;

    QString email;
    std::optional<QString> signupToken;

    static VerifyEmailArguments read(const RouterState& state);
};

// "/complete-profile": absent, or a map.
struct CompleteProfileArguments {
    qint64 initialStep = 0;
    bool isUpdateMode = false;

    static CompleteProfileArguments read(const RouterState& state);
};

// "/reset-password": the query's "signup_token".
struct ResetPasswordArguments {
    QString signupToken;

    static ResetPasswordArguments read(const RouterState& state);
};

// "/tasks": strict.
struct TasksArguments {
    qint64 currentIndex = 0;
    ProjectMilestone milestone;

    static TasksArguments read(const RouterState& state);
};

// "/article-detail": strict.
struct ArticleDetailArguments {
    Article article;

    static ArticleDetailArguments read(const RouterState& state);
};

// "/edit-project": strict; the editor to host comes as a view the page takes over.
struct EditProjectArguments {
    QString title;
    QPointer<QWidget> child;
    QString buttonText;
    std::function<void()> onSave;

    static EditProjectArguments read(const RouterState& state);
};

// "/course-details": strict, the course itself.
struct CourseDetailsArguments {
    Course course;

    static CourseDetailsArguments read(const RouterState& state);
};

// "/video-player": strict.
struct VideoPlayerArguments {
    QString videoUrl;
    std::vector<Video> videos;
    QString title;
    std::optional<QString> description;

    static VideoPlayerArguments read(const RouterState& state);
};

// "/service-checkout": the list of selected products, empty when absent.
struct ServiceCheckoutArguments {
    std::vector<Product> products;

    static ServiceCheckoutArguments read(const RouterState& state);
};

// "/order-details": tolerant.
struct OrderDetailsArguments {
    std::optional<qint64> orderId;
    std::optional<Order> order;

    static OrderDetailsArguments read(const RouterState& state);
};

// "/service-subscribe": tolerant.
struct ServiceSubscribeArguments {
    std::optional<QString> slug;

    static ServiceSubscribeArguments read(const RouterState& state);
};

// "/payment" (details optional) and "/process-payment" (details required): strict.
struct PaymentArguments {
    qint64 orderId = 0;
    Invoice invoice;
    double amount = 0;
    std::optional<ArgumentMap> paymentDetails;

    static PaymentArguments read(const RouterState& state);
    static PaymentArguments readForProcessing(const RouterState& state);
};

// "/chat-room": tolerant.
struct ChatRoomArguments {
    std::optional<qint64> partnerId;
    std::optional<QString> uuid;
    bool forceRemoteFetch = false;
    bool isBot = false;
    AgentTypes selectedAgentType = AgentTypes::chat;
    std::optional<QString> message;

    static ChatRoomArguments read(const RouterState& state);
};

} // namespace velmora
