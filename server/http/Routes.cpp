/*
 * Connects the HTTP paths to the pictures and the reset page, and answers the rest with a plain
 * 404. Each handler moves its responder into an Exchange, which then carries the answer.
 */
#include "server/http/Routes.h"

#include "server/http/ResetPage.h"

namespace Server {

// The handlers keep references, so the pictures and the accounts must live for as long as the
// server may call them.
void AddRoutes(QHttpServer& server, Pictures& pictures, Accounts& accounts) {
    using Method = QHttpServerRequest::Method;
    using Request = const QHttpServerRequest&;
    using Responder = QHttpServerResponder&&;

    server.route("/pictures/<arg>", Method::Get, [&pictures](const QUrl&, Request request, Responder responder) {
        // Takes everything from the third field on, inner slashes included:
        // `/pictures/uploads/a.png` gives `uploads/a.png`.
        pictures.Serve(request.url().path().section('/', 2), Exchange(std::move(responder)));
    });
    server.route("/v1_1/<arg>", Method::Post, [&pictures](const QUrl&, Request request, Responder responder) {
        // The responder is moved here once, for both outcomes below.
        const Exchange exchange(std::move(responder));
        // The account name in between means nothing here, and may be empty.
        if (request.url().path().endsWith("/image/upload")) return pictures.Upload(request, exchange);
        exchange.Send(Exchange::Status::NotFound, "text/plain", "Not found\n");
    });
    server.route("/reset", Method::Get, [&accounts](Request request, Responder responder) {
        ShowResetForm(accounts, request, Exchange(std::move(responder)));
    });
    server.route("/reset", Method::Post, [&accounts](Request request, Responder responder) {
        SubmitResetForm(accounts, request, Exchange(std::move(responder)));
    });
    server.setMissingHandler([](Request, Responder responder) {
        Exchange(std::move(responder)).Send(Exchange::Status::NotFound, "text/plain", "Not found\n");
    });
}

}  // namespace Server
