#include "store/StoreTransaction.h"

#include "protocol/Json.h"

Task<DocumentSnapshot> StoreTransaction::Get(DocumentReference document) {
    const DocumentPath path = document.Checked();
    if (!documentsRead.contains(path)) {
        // The lease makes a crowd on one document take turns, where it would otherwise run into conflicts.
        const QJsonObject reply = co_await send(Requests::GetWithLease(path));
        const DocumentState state = DocumentState::FromJson(Json::ObjectAt(reply, "document"));
        commit.reads.insert(path, state.version);
        documentsRead.emplace(path, state);
    }
    co_return DocumentSnapshot(document.owner, documentsRead.at(path));
}

void StoreTransaction::Add(Write::Kind kind, const DocumentReference& document, const Fields& fields) {
    commit.writes.append({kind, document.Checked(), fields});
}
