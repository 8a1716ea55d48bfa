#pragma once

#include "engine/tasks/Task.h"
#include "store/References.h"

/// One run of a transaction's function: reads first, then writes, which are applied together when the function ends,
/// provided that nothing it read has changed by then.
class StoreTransaction {
public:
    /// From the server. It does not show this transaction's writes.
    Task<DocumentSnapshot> Get(DocumentReference document);

    void Set(const DocumentReference& document, const Fields& fields) { Add(Write::Kind::Set, document, fields); }
    void Merge(const DocumentReference& document, const Fields& fields) { Add(Write::Kind::Merge, document, fields); }
    void Update(const DocumentReference& document, const Fields& fields) { Add(Write::Kind::Update, document, fields); }
    void Delete(const DocumentReference& document) { Add(Write::Kind::Delete, document, {}); }

private:
    friend class TransactionRunner;
    using Sender = std::function<Future<QJsonObject>(const QJsonObject&)>;

    explicit StoreTransaction(Sender send) : send(std::move(send)) {}
    void Add(Write::Kind kind, const DocumentReference& document, const Fields& fields);

    Sender send;
    Commit commit;
    std::map<DocumentPath, DocumentState> documentsRead;
};

using TransactionFunction = std::function<Task<>(StoreTransaction&)>;
