#pragma once

#include <gmock/gmock.h>

#include <QDeadlineTimer>

#include "server_support/TestServer.h"
#include "store_support/StorePrinters.h"
#include "store_support/TestDevice.h"
#include "support/Await.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

/// A server on one of the two databases, and Ada's device, signed in.
class StoreTest : public testing::TestWithParam<Backend> {
protected:
    StoreTest() { server.Set("classes/7b", {{"classCode", "CODE7B"}}); }

    [[nodiscard]] DocumentReference Student() { return device.Document("classes/7b/students/" + uid); }
    [[nodiscard]] CollectionReference History() { return Student().Collection("testHistory"); }
    [[nodiscard]] std::optional<Fields> OnServer(const DocumentReference& document) {
        return server.Get(document.Path());
    }
    /// Waits until the device's queue has gone out: a transaction starts only then. A transaction fails while the
    /// device is still finding its way back to the server, which takes longer on a busy machine.
    void AwaitQueueSent() {
        for (const QDeadlineTimer patience(std::chrono::seconds(10));;) {
            try {
                return Await(device.Store().RunTransaction([](StoreTransaction&) -> Task<> { co_return; }));
            } catch (const ProtocolError& error) {
                if (error.Code() != ErrorCode::NoConnection || patience.hasExpired()) throw;
            }
            std::ignore = ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(20));
        }
    }

    /// Whether the server still takes this sign-in's token.
    [[nodiscard]] bool Takes(const QString& token) {
        const FakeReachability network;
        ServerConnection probe(server.Url(), network, QuickStoreOptions());
        probe.SetToken(token);
        try {
            Await(probe.Request(Requests::Get(DocumentPath::Parse(Student().Path()))));
            return true;
        } catch (const ProtocolError&) {
            return false;
        }
    }
    /// The store's notes, as the disk has them.
    [[nodiscard]] NoteFolder StoreNotes() const { return NoteFolder(device.folder.filePath("store")); }
    [[nodiscard]] QString CurrentToken() const {
        return RememberedSignIn::Read(StoreNotes(), RememberedSignIn::currentNote).value_or(RememberedSignIn()).token;
    }

    LogCapture log;
    TestServer server{GetParam()};
    TestDevice device{server.Url()};
    const QString uid = device.CreateAccount("ada@example.org");
};

inline void PrintTo(ErrorCode code, std::ostream* out) {
    *out << NameOf(code);
}

/// The code with which a call fails; none when it succeeds. A failure of another type than `Expected` is thrown on.
template <class Expected = StoreFailure, class T>
std::optional<ErrorCode> ErrorOf(const Future<T>& call) {
    try {
        Await(call);
        return std::nullopt;
    } catch (const Expected& failure) {
        return failure.Code();
    }
}

inline QStringList IdsOf(const QuerySnapshot& snapshot) {
    QStringList ids;
    for (const DocumentSnapshot& document : snapshot) ids << document.Id();
    return ids;
}
